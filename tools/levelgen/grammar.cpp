#include "grammar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>

namespace lumen::levelgen {

namespace {

constexpr double kPi = 3.14159265358979323846;
// The frame's inside (docs/making_a_level.md) and how far a bar may tuck into its sides.
constexpr double kLeft = -3.0, kRight = 3.0, kBottom = -5.2, kTop = 3.9, kTuck = 0.55;
// Pieces that are not built to touch keep this far apart, so every piece reads on its own.
constexpr double kGap = 0.12;
constexpr double kWallX = 2.95;  // where the funnels and drains meet the frame's sides

double Lerp(double a, double b, double t) { return a + (b - a) * t; }
double Deg(double rad) { return rad * 180 / kPi; }
double Rad(double deg) { return deg * kPi / 180; }

struct Builder {
  Design d;
  int group = 0;
  int NewGroup() { return ++group; }
  Piece& Add(Kind k, const std::string& name, double x, double y, double rot, double len, double thick, int g) {
    Piece p;
    p.kind = k;
    p.name = name;
    p.x = x;
    p.y = y;
    p.rotation = rot;
    p.length = len;
    p.thickness = thick;
    p.group = g;
    d.pieces.push_back(p);
    return d.pieces.back();
  }
  // A bar from (x1, y1) to (x2, y2).
  Piece& Bar(Kind k, const std::string& name, double x1, double y1, double x2, double y2, int g) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    return Add(k, name, (x1 + x2) / 2, (y1 + y2) / 2, Deg(std::atan2(y2 - y1, x2 - x1)), len, 0.22, g);
  }
  // A pin whose knob is at (x, y), reaching `len` along `rot` degrees.
  Piece& Pin(const std::string& name, double x, double y, double rot, double len, int g) {
    return Add(Kind::Pin, name, x, y, rot, len, 0.48, g);
  }
  Piece* Find(const std::string& name) {
    for (Piece& p : d.pieces)
      if (p.name == name) return &p;
    return nullptr;
  }
  void Lock(const std::string& pin, const std::string& by) {
    Find(pin)->locked = true;
    Find(by)->unlocks.push_back(pin);
    Piece l;
    l.kind = Kind::Lock;
    l.name = pin + "Lock";
    l.lockOf = pin;
    l.group = -1;
    d.pieces.push_back(l);
  }
};

// A tank between two glass walls (a wall left out where a neighbour's stands), its pin underneath
// from its knob at `knobX` across to the far wall.
void Reservoir(Builder& b, const std::string& prefix, Kind kind, double left, double right, double top, double pinY,
               double knobX, int amount, int group, bool wallLeft = true, bool wallRight = true) {
  const double mid = (top + pinY) / 2 + 0.1, len = top - pinY - 0.05;
  if (wallLeft) b.Add(Kind::Glass, prefix + "WallLeft", left, mid, 90, len, 0.22, group);
  if (wallRight) b.Add(Kind::Glass, prefix + "WallRight", right, mid, 90, len, 0.22, group);
  Piece& t = b.Add(kind, prefix == "Water" ? "Tap" : prefix + "Tap", (left + right) / 2, top - 0.35, 180, 0, 0, group);
  t.width = std::max(0.6, right - left - 0.5);
  t.amount = amount;
  const bool fromRight = std::abs(knobX - right) < std::abs(knobX - left);
  const double far = fromRight ? left : right;
  b.Pin(prefix + "Pin", knobX, pinY, fromRight ? 180 : 0, std::abs(far - knobX) + 0.3, group);
}

// The funnel over the neck the water leaves by: two walls from the frame's sides down to the neck.
int Funnel(Builder& b, double xc, double halfNeck, double neckTop, double angle, double maxRise) {
  const int g = b.NewGroup();
  const double l = xc - halfNeck, r = xc + halfNeck;
  const double riseL = std::min(maxRise, (l + kWallX) * std::tan(Rad(angle)));
  const double riseR = std::min(maxRise, (kWallX - r) * std::tan(Rad(angle)));
  b.Bar(Kind::Wall, "FunnelLeft", -kWallX, neckTop + riseL, l, neckTop, g);
  b.Bar(Kind::Wall, "FunnelRight", kWallX, neckTop + riseR, r, neckTop, g);
  b.Add(Kind::Wall, "NeckLeft", l, neckTop - 0.325, -90, 0.65, 0.22, g);
  b.Add(Kind::Wall, "NeckRight", r, neckTop - 0.325, -90, 0.65, 0.22, g);
  return g;
}

// A pin across the foot of the neck (built against it), its knob by the right neck wall.
void Guard(Builder& b, int funnel, double xc, double halfNeck, double neckTop) {
  b.Pin("NeckPin", xc + halfNeck + 0.3, neckTop - 0.77, 180, 2 * halfNeck + 0.6, funnel);
}

// A slanted pin under the neck with a drain where it meets the frame: whatever lands on it while
// it is in place runs off and is gone. `fromLeft`: its low end (the knob) at the left side.
void Deflector(Builder& b, const std::string& name, bool fromLeft, double knobY, double slope, double reachX) {
  const int g = b.NewGroup();
  const double kx = fromLeft ? -kWallX + 0.2 : kWallX - 0.2;
  const double len = std::abs(reachX - kx) / std::cos(Rad(slope));
  b.Pin(name, kx, knobY, fromLeft ? slope : 180 - slope, len, g);
  b.Add(Kind::Drain, name + "Drain", fromLeft ? -kWallX + 0.1 : kWallX - 0.1, knobY + 0.45, 90, 0.9, 0.3, g);
}

// The steepest slope at which a slanted pin from its knob still passes `clear` below (x, y).
double SlopeUnder(double knobX, double knobY, double x, double y, double clear) {
  return Deg(std::atan2(y - clear - knobY, std::abs(x - knobX)));
}

void TargetAt(Builder& b, Target t, double x, int drops) {
  const int g = b.NewGroup();
  Piece& p = b.Add(t == Target::Tree ? Kind::Tree : Kind::Candy, t == Target::Tree ? "Tree" : "CandyMachine", x, -4.2, 0, 0, 0, g);
  p.amount = drops;
}

}  // namespace

const char* IdeaName(Idea i) {
  switch (i) {
    case Idea::LavaSump: return "lava-pit";
    case Idea::TwinTanks: return "twin-tanks";
    case Idea::StoneComb: return "stone-comb";
    case Idea::Cascade: return "cascade";
  }
  return "?";
}

std::optional<Idea> IdeaFromName(const std::string& name) {
  for (Idea i : kIdeas)
    if (name == IdeaName(i)) return i;
  return std::nullopt;
}

Genome RandomGenome(Idea idea, bool guarded, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  Genome g;
  g.idea = idea;
  g.guarded = guarded;
  g.genes.resize(kGenes);
  for (double& v : g.genes) v = u(rng);
  // The candy machine stands at the right: its shell is on the left, so a candy level is the
  // mirrored layout; a cascade's second drain would sit where the machine is.
  g.target = idea != Idea::Cascade && u(rng) < 0.4 ? Target::Candy : Target::Tree;
  g.mirrored = g.target == Target::Candy || u(rng) < 0.5;
  return g;
}

Genome Mutate(const Genome& g, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> u(0, 1);
  std::normal_distribution<double> step(0, 0.15);
  Genome m = g;
  m.genes.resize(kGenes, 0.5);
  const int moves = 1 + static_cast<int>(u(rng) * 3);
  for (int k = 0; k < moves; ++k) {
    double& v = m.genes[static_cast<size_t>(u(rng) * kGenes) % kGenes];
    v = std::clamp(v + step(rng), 0.0, 1.0);
  }
  if (m.target == Target::Tree && u(rng) < 0.1) m.mirrored = !m.mirrored;
  return m;
}

nlohmann::json ToJson(const Genome& g) {
  return {{"idea", IdeaName(g.idea)}, {"target", g.target == Target::Tree ? "tree" : "candy"}, {"mirrored", g.mirrored},
          {"guarded", g.guarded}, {"genes", g.genes}};
}

std::optional<Genome> GenomeFromJson(const nlohmann::json& j) {
  if (!j.is_object() || !j.contains("idea") || !j["idea"].is_string()) return std::nullopt;
  auto idea = IdeaFromName(j["idea"].get<std::string>());
  if (!idea) return std::nullopt;
  Genome g;
  g.idea = *idea;
  g.target = j.value("target", "tree") == "candy" ? Target::Candy : Target::Tree;
  g.mirrored = j.value("mirrored", false);
  g.guarded = j.value("guarded", false);
  if (!j.contains("genes") || !j["genes"].is_array() || j["genes"].size() != kGenes) return std::nullopt;
  for (const auto& v : j["genes"]) {
    if (!v.is_number()) return std::nullopt;
    g.genes.push_back(std::clamp(v.get<double>(), 0.0, 1.0));
  }
  return g;
}

Design Expand(const Genome& genome) {
  Builder b;
  b.d.genome = genome;
  const auto& q = genome.genes;
  const bool candy = genome.target == Target::Candy;
  // The neck the water leaves by; a candy level keeps it over the shell, left of the machine
  // (the layout is drawn unmirrored, so that is the right here).
  const double xc = candy ? Lerp(0.45, 1.1, q[0]) : Lerp(-0.7, 0.7, q[0]);
  const double halfNeck = Lerp(0.5, 0.7, q[1]);
  const double targetX = xc + Lerp(-0.25, 0.25, q[2]);
  const int drops = 40;
  auto deflectorUnder = [&](const std::string& name, double neckBottom, double knobY) {
    const double under = neckBottom - (genome.guarded ? 0.25 : 0.0);  // the neck's pin hangs below its foot
    const double slope = std::min(Lerp(12, 24, q[4]), SlopeUnder(-kWallX + 0.2, knobY, xc + halfNeck, under, 0.4));
    Deflector(b, name, true, knobY, slope, xc + halfNeck + Lerp(0.3, 0.7, q[5]));
  };
  switch (genome.idea) {
    case Idea::LavaSump: {
      // Water and lava side by side; the lava's pin unlocks the slanted pin.
      const double divider = Lerp(-0.45, 0.45, q[6]);
      const bool lavaLeft = q[7] < 0.5;
      const int water = static_cast<int>(Lerp(90, 120, q[3]));
      const int g = b.NewGroup();
      Reservoir(b, lavaLeft ? "Lava" : "Water", lavaLeft ? Kind::LavaTank : Kind::Tank, -2.85, divider, 3.8, 0.8, divider - 0.05,
                lavaLeft ? 80 : water, g);
      Reservoir(b, lavaLeft ? "Water" : "Lava", lavaLeft ? Kind::Tank : Kind::LavaTank, divider, 2.85, 3.8, 0.8, divider + 0.05,
                lavaLeft ? water : 80, g, false);
      const int funnel = Funnel(b, xc, halfNeck, -1.25, Lerp(26, 36, q[3]), 1.5);
      if (genome.guarded) Guard(b, funnel, xc, halfNeck, -1.25);
      deflectorUnder("Deflector", -1.9, Lerp(-3.15, -2.75, q[6]));
      // With three pins the water's stays open (pulled first, it meets the lava and sets as
      // rock); with the neck's pin as well, random taps find the order anyway unless the lava's
      // pin opens the water's too.
      b.Lock("Deflector", "LavaPin");
      if (genome.guarded) b.Lock("WaterPin", "LavaPin");
      b.d.intended = {"LavaPin", "Deflector", "WaterPin"};
      b.d.hint = "the lava must run off the slanted pin into the drain before that pin comes out, and only then the water";
      break;
    }
    case Idea::TwinTanks: {
      // Neither tank fills the target alone; the right one opens once the left one is out.
      const double inner = Lerp(0.9, 1.3, q[6]), outer = Lerp(2.3, 2.85, q[7]);
      const int each = static_cast<int>(Lerp(55, 65, q[3]));
      Reservoir(b, "Left", Kind::Tank, -outer, -inner, 3.8, 1.9, -inner + 0.45, each, b.NewGroup());
      Reservoir(b, "Right", Kind::Tank, inner, outer, 3.8, 1.9, inner - 0.45, each, b.NewGroup());
      const int funnel = Funnel(b, xc, halfNeck, -1.25, Lerp(24, 34, q[3]), 1.6);
      if (genome.guarded) Guard(b, funnel, xc, halfNeck, -1.25);
      deflectorUnder("Spill", -1.9, Lerp(-3.15, -2.75, q[6]));
      // The spill pin opens only once the left tank pours: it must come out before that water
      // has run off it, and it opens the right tank.
      b.Lock("Spill", "LeftPin");
      b.Lock("RightPin", "Spill");
      TargetAt(b, genome.target, targetX, static_cast<int>(each * 1.45));
      b.d.intended = {"LeftPin", "Spill", "RightPin"};
      b.d.hint = genome.guarded
                     ? "neither tank is enough; the spill pin opens once the left one pours and must be out before the neck's pin is, and it opens the right tank"
                     : "neither tank is enough, and the spill pin opens only once the left one pours: pull it at once, then the right tank";
      break;
    }
    case Idea::StoneComb: {
      // A stone on a ledge by the tank rolls down the funnel and breaks the honeycomb in the neck.
      const double left = Lerp(-2.85, -2.2, q[6]), right = Lerp(0.7, 1.3, q[7]);
      Reservoir(b, "Water", Kind::Tank, left, right, 3.8, 1.4, right + 0.15, static_cast<int>(Lerp(90, 120, q[3])), b.NewGroup());
      const int g = b.NewGroup();
      const double ledgeY = Lerp(1.0, 1.6, q[3]);
      b.Pin("StonePin", right + 0.3, ledgeY, 0, kWallX - right, g);
      b.Add(Kind::Stone, "Stone", Lerp(right + 0.55, kWallX - 0.4, q[2]), ledgeY + 0.42, 0, 0.56, 0.56, g);
      const int funnel = Funnel(b, xc, halfNeck, -1.0, 30, 1.4);
      if (genome.guarded) Guard(b, funnel, xc, halfNeck, -1.0);
      const int comb = b.NewGroup();
      const double drop = genome.guarded ? 0.2 : 0.0;
      b.Add(Kind::Honeycomb, "Honeycomb", xc, -2.15 - drop, 0, 2 * halfNeck + 0.5, 0.6, comb);
      deflectorUnder("Deflector", -2.45 - drop, Lerp(-3.35, -3.1, q[6]));
      b.Lock("Deflector", "StonePin");
      b.d.intended = {"StonePin", "Deflector", "WaterPin"};
      b.d.hint = "the stone has to break the honeycomb first; the slanted pin under it opens after that, the water last";
      break;
    }
    case Idea::Cascade: {
      // Two slanted pins over two drains, one under the other: the lower opens after the upper,
      // the water after the lower.
      const double left = Lerp(-2.4, -1.2, q[6]), width = Lerp(1.8, 2.5, q[7]);
      Reservoir(b, "Water", Kind::Tank, left, left + width, 3.8, 1.5, left - 0.15, static_cast<int>(Lerp(90, 120, q[3])), b.NewGroup());
      const int funnel = Funnel(b, xc, halfNeck, -0.45, Lerp(22, 30, q[3]), 1.1);
      if (genome.guarded) Guard(b, funnel, xc, halfNeck, -0.45);
      const double upperY = Lerp(-2.3, -2.0, q[6]);
      const double upperSlope = std::min(Lerp(10, 18, q[4]), SlopeUnder(-kWallX + 0.2, upperY, xc + halfNeck, genome.guarded ? -1.35 : -1.1, 0.4));
      const double upperEnd = xc + halfNeck + 0.4;
      Deflector(b, "Upper", true, upperY, upperSlope, upperEnd);
      // The lower one climbs from the right side to just past the neck's left edge, under the upper.
      const double lowerY = Lerp(-3.25, -3.05, q[5]), lowerEnd = xc - halfNeck - 0.4;
      const double upperAtEnd = upperY + (lowerEnd + kWallX - 0.2) * std::tan(Rad(upperSlope));
      const double lowerSlope = std::min(Lerp(8, 16, q[4]), SlopeUnder(kWallX - 0.2, lowerY, lowerEnd, upperAtEnd, 0.45));
      Deflector(b, "Lower", false, lowerY, std::max(2.0, lowerSlope), lowerEnd);
      // With three pins only the lower is locked, so the water's pin can be pulled too early; with
      // the neck's pin as well the lower one opens the water's.
      b.Lock("Lower", "Upper");
      if (genome.guarded) b.Lock("WaterPin", "Lower");
      b.d.intended = {"Upper", "Lower", "WaterPin"};
      b.d.hint = "both slanted pins must be out before the water falls, and the upper one opens the lower";
      break;
    }
  }
  if (genome.idea != Idea::TwinTanks) TargetAt(b, genome.target, targetX, drops);
  if (genome.guarded && genome.idea != Idea::TwinTanks) b.d.hint += ", and the pin across the neck holds everything back until it is pulled";
  if (genome.mirrored)
    for (Piece& p : b.d.pieces) {
      p.x = -p.x;
      if (p.kind == Kind::Pin) p.rotation = 180 - p.rotation;
      else if (p.kind != Kind::Tank && p.kind != Kind::LavaTank) p.rotation = -p.rotation;
    }
  return b.d;
}

namespace {

struct Box {
  double cx, cy, hx, hy, angle;  // centre, half sizes, rotation (radians)
};

// The solid outline of a piece (a pin's from its knob along its length).
std::vector<Box> Boxes(const Piece& p) {
  const double a = Rad(p.rotation);
  switch (p.kind) {
    case Kind::Pin:
      return {{p.x + std::cos(a) * p.length / 2, p.y + std::sin(a) * p.length / 2, p.length / 2, 0.12, a}};
    case Kind::Wall:
    case Kind::Glass:
    case Kind::Drain:
    case Kind::Honeycomb:
      return {{p.x, p.y, p.length / 2, p.thickness / 2, a}};
    case Kind::Tank:
    case Kind::LavaTank:
      return {{p.x, p.y - 0.6, p.width / 2, 0.6, 0}};
    case Kind::Stone:
      return {{p.x, p.y, 0.28, 0.28, 0}};
    case Kind::Tree:
      return {{p.x, p.y - 0.1, 0.8, 0.65, 0}};
    case Kind::Candy:  // the shell, and the machine with its gauge
      return {{p.x, p.y, 0.8, 0.6, 0}, {1.75, -3.2, 1.1, 1.65, 0}, {-2.65, -3.7, 0.17, 0.7, 0}};
    case Kind::Lock:
      return {};
  }
  return {};
}

// Whether two boxes grown by `gap`/2 each overlap (separating axes).
bool Overlap(const Box& a, const Box& b, double gap) {
  const double axes[4] = {a.angle, a.angle + kPi / 2, b.angle, b.angle + kPi / 2};
  auto extent = [](const Box& x, double ax) {
    const double c = std::cos(ax - x.angle), s = std::sin(ax - x.angle);
    return std::abs(c) * x.hx + std::abs(s) * x.hy;
  };
  for (double ax : axes) {
    const double d = std::abs((b.cx - a.cx) * std::cos(ax) + (b.cy - a.cy) * std::sin(ax));
    if (d > extent(a, ax) + extent(b, ax) + gap) return false;
  }
  return true;
}

}  // namespace

std::string PlacementFault(const Design& d) {
  std::vector<std::pair<const Piece*, Box>> all;
  for (const Piece& p : d.pieces)
    for (const Box& b : Boxes(p)) {
      const double ex = std::abs(std::cos(b.angle)) * b.hx + std::abs(std::sin(b.angle)) * b.hy;
      const double ey = std::abs(std::sin(b.angle)) * b.hx + std::abs(std::cos(b.angle)) * b.hy;
      const bool bar = p.kind == Kind::Pin || p.kind == Kind::Wall || p.kind == Kind::Glass || p.kind == Kind::Drain;
      const double tuck = bar ? kTuck : 0.0;
      if (b.cx - ex < kLeft - tuck || b.cx + ex > kRight + tuck || b.cy - ey < kBottom - tuck || b.cy + ey > kTop + tuck)
        return p.name + " leaves the frame";
      if (p.kind == Kind::Pin && (p.x < kLeft - 0.05 || p.x > kRight + 0.05)) return p.name + "'s knob is outside the frame";
      all.emplace_back(&p, b);
    }
  for (size_t i = 0; i < all.size(); ++i)
    for (size_t j = i + 1; j < all.size(); ++j)
      if (all[i].first != all[j].first && all[i].first->group != all[j].first->group && Overlap(all[i].second, all[j].second, kGap))
        return all[i].first->name + " is too close to " + all[j].first->name;
  if (std::any_of(d.pieces.begin(), d.pieces.end(), [](const Piece& p) { return p.kind == Kind::Candy && p.x > -0.2; }))
    return "the candy machine's shell is under the machine";
  return "";
}

namespace {

nlohmann::json Sized(const std::string& size, double len, double thick) {
  return nlohmann::json::array({{{"type", "SpriteRenderer"}, {size, {len, thick}}}, {{"type", "BoxCollider2D"}, {size, {len, thick}}}});
}

double R(double v) { return std::round(v * 1000) / 1000; }

// How far a pulled pin travels: out of sight past the frame's side it heads for (the picture's
// edge is 3.6 from the middle), and never less than its length and a half.
double Travel(const Piece& p) {
  const double c = std::cos(Rad(p.rotation));
  const double across = std::abs(c) < 0.2 ? 0.0 : ((c > 0 ? 3.6 : -3.6) - p.x) / c;
  return std::max(p.length + 1.5, across + 0.3);
}

nlohmann::json PinFile(const Piece& p, const std::string& root) {
  const double key = R(p.length / 2), len = R(p.length);
  nlohmann::json keyComps = nlohmann::json::array();
  nlohmann::json sprite{{"type", "SpriteRenderer"}, {"size", {len, 0.48}}};
  if (p.locked) sprite["sprite"] = "levels/pin_locked";
  keyComps.push_back(sprite);
  keyComps.push_back({{"type", "BoxCollider2D"}, {"size", {R(len - 0.1), 0.2}}});
  keyComps.push_back({{"type", "BoxCollider2D"}, {"index", 1}, {"size", {len, 0.6}}});
  nlohmann::json k{{"type", "Key"}};
  if (p.locked) k["isLocked"] = true;
  for (const std::string& other : p.unlocks)
    k["KeyRemoved"].push_back({{"target", root + "/" + other + "/Key"}, {"method", "Key.SetLockedStatus"}, {"arg", false}});
  if (k.size() > 1) keyComps.push_back(k);
  return {{"prefab", "prefabs/pin"},
          {"name", p.name},
          {"transform", {{"position", {R(p.x), R(p.y)}}, {"rotation", R(p.rotation)}}},
          {"overrides",
           {{"Glow", {{"transform", {{"position", {key, 0}}}}, {"components", {{{"type", "SpriteRenderer"}, {"size", {R(len + 0.4), 0.9}}}}}}},
            {"Hint", {{"transform", {{"position", {R(key + len / 2), 0}}}}, {"active", false}}},
            {"Key", {{"transform", {{"position", {key, 0}}}}, {"components", keyComps}}},
            {"Out", {{"transform", {{"position", {R(key + Travel(p)), 0}}}}}}}}};
}

}  // namespace

nlohmann::json LevelFile(const Design& d, int number) {
  const std::string root = "/Level_" + std::to_string(number);
  nlohmann::json children = nlohmann::json::array({{{"prefab", "prefabs/playfield"}, {"name", "Playfield"}}});
  for (const Piece& p : d.pieces) {
    nlohmann::json at{{"position", {R(p.x), R(p.y)}}};
    if (p.rotation != 0) at["rotation"] = R(p.rotation);
    switch (p.kind) {
      case Kind::Pin:
        children.push_back(PinFile(p, root));
        break;
      case Kind::Wall:
      case Kind::Glass:
        children.push_back({{"prefab", p.kind == Kind::Wall ? "prefabs/wall" : "prefabs/glass"}, {"name", p.name}, {"transform", at},
                            {"components", Sized("size", R(p.length), R(p.thickness))}});
        break;
      case Kind::Drain:
      case Kind::Honeycomb:
        children.push_back({{"prefab", p.kind == Kind::Drain ? "prefabs/drain" : "prefabs/honeycomb"}, {"name", p.name},
                            {"transform", at}, {"components", Sized("size", R(p.length), R(p.thickness))}});
        break;
      case Kind::Tank:
      case Kind::LavaTank: {
        nlohmann::json comps = nlohmann::json::array({{{"type", "LiquidSource"}, {"width", R(p.width)}, {"particleLimit", p.amount}},
                                                      {{"type", "WaterTank"}, {"amount", p.amount}}});
        nlohmann::json t{{"prefab", p.kind == Kind::Tank ? "prefabs/tank" : "prefabs/lava_tank"}, {"name", p.name},
                         {"transform", {{"position", {R(p.x), R(p.y)}}}}, {"components", comps}};
        if (p.kind == Kind::Tank) t["transform"]["rotation"] = 180;
        children.push_back(t);
        break;
      }
      case Kind::Stone:
        children.push_back({{"prefab", "prefabs/stone"}, {"name", p.name}, {"transform", at}});
        break;
      case Kind::Tree:
        children.push_back({{"prefab", "prefabs/tree"}, {"name", p.name}, {"transform", at},
                            {"components", {{{"type", "Tree"}, {"totalDropletsToDetect", p.amount}}}}});
        break;
      case Kind::Candy: {
        nlohmann::json shell{{"transform", {{"position", {R(p.x), R(p.y)}}}}};
        if (p.amount != 40) shell["components"] = {{{"type", "SeaShell"}, {"totalDropletsToDetect", p.amount}}};
        children.push_back({{"prefab", "prefabs/candy_machine"}, {"name", p.name}, {"overrides", {{"Shell", shell}}}});
        break;
      }
      case Kind::Lock:
        children.push_back({{"name", p.name},
                            {"components", {{{"type", "PinLock"}, {"key", root + "/" + p.lockOf + "/Key"}, {"sprite", root + "/" + p.lockOf + "/Key"}}}}});
        break;
    }
  }
  return {{"format", 1},
          {"objects", {{{"name", "Level_" + std::to_string(number)}, {"components", {{{"type", "Level"}, {"levelType", 0}}}}, {"children", children}}}}};
}

}  // namespace lumen::levelgen

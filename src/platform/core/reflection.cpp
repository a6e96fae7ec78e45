/*
 * Stores the descriptions of component types, answers lookups by name or C++ type, and turns JSON
 * into checked field values. Add puts a new TypeInfo in one shared table and indexes it twice;
 * member lookups walk from a type to its base by asking that table again at each step. The JSON
 * readers report bad input by throwing FieldError.
 */
#include "platform/core/reflection.h"

#include <cxxabi.h>

#include <cmath>
#include <deque>
#include <limits>
#include <map>

#include "platform/core/log.h"

namespace lumen {

struct TypeRegistry::Tables {
  std::deque<TypeInfo> types;  // stable addresses
  // Both maps point into `types`. A deque's push_back keeps references to its elements valid, so
  // entries may be appended but not erased.
  std::map<std::string, TypeInfo*, std::less<>> byName;
  std::unordered_map<std::type_index, TypeInfo*> byType;
};

TypeRegistry::Tables& TypeRegistry::T() {
  // Built on first use, so a registration run by a static initialiser in another .cpp file finds
  // the tables ready whatever the initialisation order.
  static Tables tables;
  return tables;
}

TypeInfo& TypeRegistry::Add(TypeInfo info) {
  Tables& t = T();
  if (auto it = t.byName.find(info.name); it != t.byName.end()) {
    Log::Error("component type {} registered twice; the first registration stays", info.name);
    return *it->second;
  }
  t.types.push_back(std::move(info));
  TypeInfo* stored = &t.types.back();
  t.byName[stored->name] = stored;
  t.byType[stored->type] = stored;
  return *stored;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  Tables& t = T();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) {
  Tables& t = T();
  auto it = t.byType.find(type);
  return it == t.byType.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (const auto& t : T().types) out.push_back(&t);
  return out;
}

const TypeInfo* TypeInfo::base() const { return baseType ? TypeRegistry::Find(*baseType) : nullptr; }

// The nearest type wins: a field declared here hides a base's field of the same name. A base that
// was never registered ends the walk, since base() then gives null.
const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (const auto& f : t->fields)
      if (f.name == n) return &f;
  return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (const TypeInfo* t = this; t; t = t->base())
    for (const auto& m : t->methods)
      if (m.name == n) return &m;
  return nullptr;
}

bool TypeInfo::IsA(const TypeInfo* other) const {
  for (const TypeInfo* t = this; t; t = t->base())
    if (t == other) return true;
  return false;
}

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  char* d = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = (status == 0 && d) ? d : type.name();
  std::free(d);
  for (const char* prefix : {"lumen::"}) {
    // Strips nested uses too: lumen::Ref<lumen::Button> becomes Ref<Button>.
    for (size_t at; (at = name.find(prefix)) != std::string::npos;) name.erase(at, std::string_view(prefix).size());
  }
  return name;
}

std::string DiContainer::TypeName(const std::type_info& t) { return DemangledName(t); }

const char* JsonTypeName(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::object: return "an object";
    case nlohmann::json::value_t::array: return "a list";
    case nlohmann::json::value_t::string: return "a string";
    case nlohmann::json::value_t::boolean: return "a boolean";
    case nlohmann::json::value_t::number_float: return "a number";
    case nlohmann::json::value_t::number_integer:
    case nlohmann::json::value_t::number_unsigned: return "an integer";
    default: return "something else";
  }
}

int64_t CheckedInteger(const nlohmann::json& j, int64_t lo, uint64_t hi) {
  // Unsigned values are compared as uint64_t, since one above INT64_MAX would turn negative as
  // int64_t. With a range of 0..100, -1 fails against lo and 101 fails against hi.
  const bool fits = j.is_number_unsigned() ? j.get<uint64_t>() <= hi
                                           : j.get<int64_t>() >= lo && (j.get<int64_t>() < 0 || static_cast<uint64_t>(j.get<int64_t>()) <= hi);
  if (!fits) throw FieldError(j.dump() + " is out of range (" + std::to_string(lo) + ".." + std::to_string(hi) + ")");
  return j.is_number_unsigned() ? static_cast<int64_t>(j.get<uint64_t>()) : j.get<int64_t>();
}

double CheckedNumber(const nlohmann::json& j, double limit) {
  const double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > limit) throw FieldError(j.dump() + " is out of range for a float");
  return d;
}

// Entries past the list's length keep their old contents, and a bad entry throws after the earlier
// ones have been written.
void ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount, const char* what) {
  if (!j.is_array() || j.size() < minCount || j.size() > maxCount)
    throw FieldError(std::string("expected ") + what + ", found " + (j.is_array() ? "a list of " + std::to_string(j.size()) : std::string(JsonTypeName(j))));
  for (size_t i = 0; i < j.size(); ++i) {
    if (!j[i].is_number()) throw FieldError(std::string("expected ") + what + " of numbers");
    out[i] = static_cast<float>(CheckedNumber(j[i], std::numeric_limits<float>::max()));
  }
}

void FieldCodec<Color>::Read(Color& v, const nlohmann::json& j, FieldContext&) {
  // "#rrggbb" / "#rrggbbaa" as authors write colours, or [r, g, b(, a)] in 0..1.
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    auto hex = [&](size_t at) { return static_cast<float>(std::stoi(s.substr(at, 2), nullptr, 16)) / 255.0f; };
    bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
              s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
    if (!ok) throw FieldError("expected a colour \"#rrggbb\" or \"#rrggbbaa\", found \"" + s + "\"");
    // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because there are
    // only six digits.
    v = {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
    return;
  }
  // Alpha is set first because a three-entry list leaves it untouched. ReadFloats writes through
  // &v.r, so Color must hold r, g, b and a as consecutive floats in that order.
  v.a = 1;
  ReadFloats(j, &v.r, 3, 4, "[r, g, b, a]");
}

}  // namespace lumen

/*
 * Turns water that touches lava into still, grey particles. Awake fills the list of steam effects
 * from entry 0; OnCollideLava checks the pair's tags, changes and freezes the water particle, then
 * plays the first idle steam effect where the lava is.
 */
#include "puzzles/lava_events.h"

#include "platform/core/game_object.h"
#include "platform/core/reflection.h"
#include "platform/core/transform.h"
#include "platform/liquid/liquid_particle.h"
#include "platform/liquid/pair_event.h"
#include "platform/render/particle_system.h"

namespace lumen {

void LavaEvents::Awake() {
  if (steamP.empty() || !steamP[0]) return;
  ParticleSystem* first = steamP[0].get();
  // Entries from 1 up are overwritten with copies, so the list's length sets how many puffs can
  // play at once: 4 entries mean 3 copies.
  for (size_t i = 1; i < steamP.size(); ++i)
    steamP[i] = Instantiate(first, first->transform()->parent());
}

void LavaEvents::OnCollideLava(GameObject* p1, GameObject* p2) {
  if (!p1 || !p2 || p1->tag == p2->tag) return;
  // The player's liquid is the "Water" that trees count; "Player" is its older tag.
  if (!p1->CompareTag("Metaball_liquid") || !(p2->CompareTag("Water") || p2->CompareTag("Player"))) return;
  auto* particle = p2->GetComponent<LiquidParticle>();
  if (!particle) return;
  if (feverMode) particle->lifetime = 0.2f;
  particle->color = Color{0.3f, 0.3f, 0.3f, 0.6f};
  particle->SetHighDensity();
  particle->Freeze();
  particle->RemoveGlow();
  // The particle is already solid by now; if every puff is playing, it simply gets no steam.
  for (const Ref<ParticleSystem>& ref : steamP) {
    ParticleSystem* steam = ref.get();
    if (!steam || steam->isPlaying()) continue;
    steam->transform()->SetPosition(p1->transform()->position());
    steam->Play();
    return;
  }
}

LUMEN_COMPONENT(LavaEvents) {
  t.Base<Behaviour>();
  t.Field("feverMode", &LavaEvents::feverMode);
  t.Field("steamP", &LavaEvents::steamP);
  t.Field("solidLavaMaterial", &LavaEvents::solidLavaMaterial);
  t.Method("OnCollideLava", &LavaEvents::OnCollideLava);
}

}  // namespace lumen

/*
 * Plays short effects by running a millisecond window of one loaded bank on one of two wave
 * players. A play goes through the sound option, then the window table, then the search for a free
 * channel. Both channels read from the same bank, so they are stopped before a bank is replaced
 * and destroyed before it is freed.
 */
#include "game/sound_fx.h"

#include "framework/audio/sound_types.h"
#include "platform/clock.h"

namespace game {

namespace {

constexpr std::uint32_t kChannelBufferSize = 4096;
constexpr std::uint32_t kChannelBufferCount = 20;
constexpr std::uint32_t kBusyWaitMs = 10;

// Indexed by the SFX_ constants, so the rows must keep their order: SFX_CLICK is 1 and picks 2632
// to 2760.
constexpr EffectWindow kEffects[] = {
    {1495, 2631},  // SFX_CHIPS
    {2632, 2760},  // SFX_CLICK
    {4419, 4891},  // SFX_POPUP
    {5494, 5617},  // SFX_KEYPRESS
    {557, 1494},   // SFX_POT_WON
    {2761, 4158},  // SFX_TIME_WARNING
    {5618, 5757},  // SFX_TOOLBAR
    {4159, 4418},  // SFX_CARD
    {0, 405},      // SFX_FOLD
    {406, 556},    // SFX_BET
};

bool IsBusy(framework::WavePlayer& channel) {
  const std::int32_t state = channel.GetState();
  return state == framework::WAVE_PLAYING || state == framework::WAVE_DRAINING;
}

}  // namespace

bool FindEffectWindow(int effect, EffectWindow& window) {
  // The cast turns a negative id into a huge value, so one comparison rejects both ends of the
  // range.
  const auto index = static_cast<unsigned>(effect);
  if (index >= std::size(kEffects)) return false;
  window = kEffects[index];
  return true;
}

SoundFx::SoundFx(std::function<bool()> soundOn) : soundOn_(std::move(soundOn)) {
  for (auto& channel : channels_)
    channel = std::make_unique<framework::WavePlayer>(kChannelBufferSize, kChannelBufferCount);
}

SoundFx::~SoundFx() {
  // The channels read from the bank until they stop.
  for (auto& channel : channels_) channel.reset();
  bank_.reset();
}

template <typename LoadSound>
bool SoundFx::Load(int type, LoadSound load) {
  std::unique_ptr<framework::SoundSource> bank = framework::MakeSoundSource(type);
  if (!bank) return false;
  const bool loaded = load(*bank);
  // Both channels must let go of the old bank before the assignment below destroys it.
  for (auto& channel : channels_) channel->Stop();
  bank_ = std::move(bank);
  return loaded;
}

bool SoundFx::LoadFile(std::u16string_view path, int type) {
  return Load(type, [&](framework::SoundSource& bank) { return bank.LoadFile(path); });
}

bool SoundFx::LoadResource(framework::InstanceHandle, int id, std::string_view typeName, int type) {
  return Load(type, [&](framework::SoundSource& bank) { return bank.LoadResource(id, typeName); });
}

std::int32_t SoundFx::PlayEffect(int effect) { return Play(effect, framework::PLAY_SKIP_IF_BUSY); }

std::int32_t SoundFx::PlayEffectToEnd(int effect) { return Play(effect, framework::PLAY_SYNC); }

std::int32_t SoundFx::Play(int effect, std::uint32_t flags) {
  // Tested before the id, so with sound off even an unknown effect returns 1.
  if (soundOn_ && !soundOn_()) return 1;
  EffectWindow window{};
  if (!FindEffectWindow(effect, window)) return 0;
  FreeChannel().PlaySound(bank_.get(), flags, window.startMs, window.endMs);
  return 1;
}

// Prefers channel 0. Channel 1 is tested only after a sleep, so an effect that overlaps another
// starts at least 10 ms late, and the calling thread is held meanwhile.
framework::WavePlayer& SoundFx::FreeChannel() {
  for (;;) {
    if (!IsBusy(*channels_[0])) return *channels_[0];
    platform::Sleep(kBusyWaitMs);
    if (!IsBusy(*channels_[1])) return *channels_[1];
  }
}

}  // namespace game

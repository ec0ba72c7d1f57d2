list(APPEND FRAMEWORK_SOURCES
  audio/background_music.cpp
  audio/key_click.cpp
  audio/ogg_decoder.cpp
  audio/ogg_memory_source.cpp
  audio/ogg_sound.cpp
  audio/program_sounds.cpp
  audio/sound_bytes.cpp
  audio/sound_types.cpp
  audio/system_volume.cpp
  audio/volume_fade.cpp
  audio/wav_sound.cpp
  audio/wave_player.cpp
  audio/window_tables.cpp
)

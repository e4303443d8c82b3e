#pragma once
// The media calls the simulation makes: quad drawing, the olive fill and the effect clips.
// They go through one table so that tests can record them and the benchmark can measure the
// walk without the rasterizer; the table starts out pointing at the runtime.

struct SimMediaCalls {
  int (*quadExists)(int quad);
  void (*setQuadBlend)(int sourceFactor, int destinationFactor);
  void (*resizeQuad)(int quad, int width, int height);
  void (*turnQuad)(int quad, int angle, int relative);
  void (*drawQuad)(int quad, int x, int y, int alpha);
  void (*fillBackBuffer)(int colour);
  int (*soundClipExists)(int sound);
  int (*startSoundClip)(int sound, int flags);
};

extern SimMediaCalls simMedia;

// The runtime's own entries, for putting the table back.
SimMediaCalls RuntimeMediaCalls();

// Effect clips the rules play: a clip that was never loaded is silently skipped.
constexpr int kShotClip = 5;
constexpr int kEnemyHitClip = 9;
constexpr int kExplosionClip = 12;
void PlayEffectClip(int sound);

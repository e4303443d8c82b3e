#pragma once
// Small services: colours, random numbers, pauses.

int PackColour(int red, int green, int blue);   // red + green x 256 + blue x 65536
int RandomUpTo(int maximum);                    // 0..maximum inclusive (RANROT)
void PauseMillis(int milliseconds);

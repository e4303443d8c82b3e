#pragma once
// The movement behaviours that UpdateObject dispatches, one small handler each. Handlers
// with an argument act on that object (always currentObject); the others act on the object
// at currentObject or on the player, or write the player's move request.

struct WorldObject;

// World and camera (world_scroll.cpp).
void ApplyWorldScroll(int object);
// Whether the world scroll moves the object at all (the player aside): backgrounds
// stretched to the screen and the pinned pictures, panel and banner stay.
bool WorldScrollMoves(const WorldObject& o);
void WrapLoopH(int object);
void FollowCamera();

// The player and its move request (player_control.cpp).
void ApplyPlayerGravity();
void MovePlayer();
void ReadPad();
void FollowEmuPointer();
void FollowHwPointer();
void AddGravity();
void ApplyScroll();

// Objects moving, growing, fading and turning by their own fields (object_motion.cpp).
void TurnPatrol(int object);
void FadeObject(int object);
void SteerToFollowTarget(int object);
void ApplyMove();
void JitterObject();
void ReturnHome();
void ExpandObject();
void StretchToScreen();
void SinkToMiddle();
void FlickerTransparency();
void DecayTouchRotate(int object);
void SpinObject(int object);

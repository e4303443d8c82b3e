#pragma once
// The one place that takes SDL's events. Window events go to the screen; every other event
// goes to the input sink, which the input family sets when a device of it starts (until
// then they are dropped). Called by PresentFrame and the input polls.
union SDL_Event;
using InputEventSink = void (*)(const SDL_Event& event);
void SetInputEventSink(InputEventSink sink);
void PumpEvents();

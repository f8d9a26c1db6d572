#pragma once

#include <SDL.h>
#include <string>

// The few SDL2 functions the sound uses, looked up in SDL's library when the
// first alarm needs them: a timer that never sounds its alarm never maps SDL
// and the libraries SDL brings. SDL's headers give the types.
struct SdlLibrary {
    decltype(&::SDL_ClearError) ClearError;
    decltype(&::SDL_GetError) GetError;
    decltype(&::SDL_SetError) SetError;
    decltype(&::SDL_SetHint) SetHint;
    decltype(&::SDL_InitSubSystem) InitSubSystem;
    decltype(&::SDL_QuitSubSystem) QuitSubSystem;
    decltype(&::SDL_WasInit) WasInit;
    decltype(&::SDL_Quit) Quit;
    decltype(&::SDL_OpenAudioDevice) OpenAudioDevice;
    decltype(&::SDL_PauseAudioDevice) PauseAudioDevice;
    decltype(&::SDL_CloseAudioDevice) CloseAudioDevice;
    decltype(&::SDL_LoadWAV_RW) LoadWAV_RW;
    decltype(&::SDL_FreeWAV) FreeWAV;
    decltype(&::SDL_AllocRW) AllocRW;
    decltype(&::SDL_FreeRW) FreeRW;
    decltype(&::SDL_CreateThread) CreateThread;
    decltype(&::SDL_DetachThread) DetachThread;
    decltype(&::SDL_WaitThread) WaitThread;

    // SDL's library by its soname, found where the dynamic loader looks.
    static constexpr const char* kName = "libSDL2-2.0.so.0";

    // The library, loaded by the first call that finds it and kept for the
    // rest of the process. Null, with the dynamic loader's words in `error`,
    // when it cannot be loaded or lacks one of the functions; the next call
    // looks for it again. Safe from any thread.
    static const SdlLibrary* Load(std::string& error);
};

#include "platform/SdlLibrary.h"

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace
{

// Looks `name` up as the dynamic linker binds a program linked to SDL: the
// executable's own definition first, then the libraries in load order (the
// sound tests slow SDL's close down with a definition of their own).
template <typename Function> bool Find(Function& to, const char* name, std::string& error)
{
    ::dlerror();
    to = reinterpret_cast<Function>(::dlsym(RTLD_DEFAULT, name));
    if (to != nullptr)
        return true;
    const char* why = ::dlerror();
    error = why != nullptr ? why : std::string(name) + ": not found";
    return false;
}

bool FindAll(SdlLibrary& sdl, std::string& error)
{
    return Find(sdl.ClearError, "SDL_ClearError", error) && Find(sdl.GetError, "SDL_GetError", error)
        && Find(sdl.SetError, "SDL_SetError", error) && Find(sdl.SetHint, "SDL_SetHint", error)
        && Find(sdl.InitSubSystem, "SDL_InitSubSystem", error) && Find(sdl.QuitSubSystem, "SDL_QuitSubSystem", error)
        && Find(sdl.WasInit, "SDL_WasInit", error) && Find(sdl.Quit, "SDL_Quit", error)
        && Find(sdl.OpenAudioDevice, "SDL_OpenAudioDevice", error)
        && Find(sdl.PauseAudioDevice, "SDL_PauseAudioDevice", error)
        && Find(sdl.CloseAudioDevice, "SDL_CloseAudioDevice", error) && Find(sdl.LoadWAV_RW, "SDL_LoadWAV_RW", error)
        && Find(sdl.FreeWAV, "SDL_FreeWAV", error) && Find(sdl.AllocRW, "SDL_AllocRW", error)
        && Find(sdl.FreeRW, "SDL_FreeRW", error) && Find(sdl.CreateThread, "SDL_CreateThread", error)
        && Find(sdl.DetachThread, "SDL_DetachThread", error) && Find(sdl.WaitThread, "SDL_WaitThread", error);
}

} // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error)
{
    static std::mutex mutex;
    static SdlLibrary library{};
    static bool loaded = false;
    const std::lock_guard lock(mutex);
    const char* named = std::getenv("QUORVEL_SDL_LIBRARY");
    const bool otherNamed = named != nullptr && *named != '\0';
    if (loaded && !otherNamed)
        return &library;
    const char* name = otherNamed ? named : kName;
    // Never unloaded: SDL's threads may outlive an output left behind.
    // Global, so that its functions are found as a linked SDL's would be.
    if (::dlopen(name, RTLD_NOW | RTLD_GLOBAL) == nullptr) {
        const char* why = ::dlerror();
        error = why != nullptr ? why : std::string(name) + ": cannot be loaded";
        return nullptr;
    }
    SdlLibrary found{};
    if (!FindAll(found, error))
        return nullptr;
    library = found;
    loaded = true;
    return &library;
}

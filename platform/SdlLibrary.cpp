#include "platform/SdlLibrary.h"

#include <dlfcn.h>
#include <mutex>

namespace
{

// Looks `name` up in SDL's library itself, so that a missing function is
// reported with the library's path.
template <typename Function> bool Find(void* library, Function& to, const char* name, std::string& error)
{
    ::dlerror();
    to = reinterpret_cast<Function>(::dlsym(library, name));
    if (to != nullptr)
        return true;
    const char* why = ::dlerror();
    error = why != nullptr ? why : std::string(SdlLibrary::kName) + ": " + name + ": not found";
    return false;
}

bool FindAll(void* library, SdlLibrary& sdl, std::string& error)
{
    const auto find = [&](auto& to, const char* name) { return Find(library, to, name, error); };
    return find(sdl.ClearError, "SDL_ClearError") && find(sdl.GetError, "SDL_GetError")
        && find(sdl.SetError, "SDL_SetError") && find(sdl.SetHint, "SDL_SetHint")
        && find(sdl.InitSubSystem, "SDL_InitSubSystem") && find(sdl.QuitSubSystem, "SDL_QuitSubSystem")
        && find(sdl.WasInit, "SDL_WasInit") && find(sdl.Quit, "SDL_Quit")
        && find(sdl.OpenAudioDevice, "SDL_OpenAudioDevice") && find(sdl.PauseAudioDevice, "SDL_PauseAudioDevice")
        && find(sdl.CloseAudioDevice, "SDL_CloseAudioDevice") && find(sdl.LoadWAV_RW, "SDL_LoadWAV_RW")
        && find(sdl.FreeWAV, "SDL_FreeWAV") && find(sdl.AllocRW, "SDL_AllocRW") && find(sdl.FreeRW, "SDL_FreeRW")
        && find(sdl.CreateThread, "SDL_CreateThread") && find(sdl.DetachThread, "SDL_DetachThread")
        && find(sdl.WaitThread, "SDL_WaitThread");
}

} // namespace

const SdlLibrary* SdlLibrary::Load(std::string& error)
{
    static std::mutex mutex;
    static SdlLibrary library{};
    static bool loaded = false;
    const std::lock_guard lock(mutex);
    if (loaded)
        return &library;
    void* handle = ::dlopen(kName, RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr) {
        const char* why = ::dlerror();
        error = why != nullptr ? why : std::string(kName) + ": cannot be loaded";
        return nullptr;
    }
    SdlLibrary found{};
    if (!FindAll(handle, found, error)) {
        // Let go of it, so that the next call looks for the library afresh.
        ::dlclose(handle);
        return nullptr;
    }
    // Kept for the rest of the process: SDL's threads may outlive an output
    // left behind.
    library = found;
    loaded = true;
    return &library;
}

/*
 * Puts wrappers in front of SDL's allocator that pass each call on and keep the largest size asked
 * for in one atomic, shared by all threads. The original functions are fetched before the wrappers
 * are installed, since the wrappers call through them.
 */
#include "tests/alarm/SdlAllocations.h"

#include <SDL.h>
#include <atomic>

namespace alarm_test
{

namespace
{

SDL_malloc_func sdlMalloc = nullptr;
SDL_calloc_func sdlCalloc = nullptr;
SDL_realloc_func sdlRealloc = nullptr;
SDL_free_func sdlFree = nullptr;
std::atomic<std::size_t> largestRequest{0};

void Note(std::size_t bytes)
{
    std::size_t seen = largestRequest.load();
    // A failed exchange reloads seen: if another thread stores 500 first, a request of 300 ends
    // the loop and the 500 stays.
    while (bytes > seen && !largestRequest.compare_exchange_weak(seen, bytes)) { }
}

void* NotedMalloc(std::size_t size)
{
    Note(size);
    return sdlMalloc(size);
}

void* NotedCalloc(std::size_t count, std::size_t size)
{
    Note(count * size);
    return sdlCalloc(count, size);
}

void* NotedRealloc(void* memory, std::size_t size)
{
    Note(size);
    return sdlRealloc(memory, size);
}

void NotedFree(void* memory)
{
    sdlFree(memory);
}

} // namespace

bool NoteSdlAllocations()
{
    SDL_GetOriginalMemoryFunctions(&sdlMalloc, &sdlCalloc, &sdlRealloc, &sdlFree);
    return SDL_SetMemoryFunctions(NotedMalloc, NotedCalloc, NotedRealloc, NotedFree) == 0;
}

std::size_t LargestSdlRequest()
{
    return largestRequest.load();
}

void ResetLargestSdlRequest()
{
    largestRequest = 0;
}

} // namespace alarm_test

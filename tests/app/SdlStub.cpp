// A library that says it is SDL (its soname) and has one of SDL's functions,
// but none of the rest: what the loader finds of a broken installation.
extern "C" void SDL_ClearError()
{
}

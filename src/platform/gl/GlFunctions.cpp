/*
 * Fills the table by name in list order and stops at the first entry point the loader returns null
 * for, leaving later pointers untouched.
 */
#include "platform/gl/GlFunctions.h"

namespace tl::gl {

bool Functions::Load(void* (*getProc)(const char*), std::string* missing) {
#define TL_GL_LOAD(type, name)                        \
  name = reinterpret_cast<type>(getProc("gl" #name)); \
  if (!name) {                                        \
    if (missing) *missing = "gl" #name;               \
    return false;                                     \
  }
  TL_GL_FUNCTIONS(TL_GL_LOAD)
#undef TL_GL_LOAD
  return true;
}

}  // namespace tl::gl

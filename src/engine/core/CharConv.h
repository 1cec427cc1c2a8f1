#pragma once
// engine::to_chars / engine::from_chars: the floating-point forms of <charconv>, for every
// platform the game builds on. Where the C++ library has them (the desktop) they are the
// standard ones; where it lacks them (the browser build's library) they are written here
// over the C library's exactly rounded printf and strtod, with the same results: the
// shortest form that reads back as the same value, or the asked precision.

#include <charconv>
#include <system_error>

#if defined(__EMSCRIPTEN__)
#define FLINGKEEP_OWN_FLOAT_CHARCONV 1
#endif

namespace engine {

// The forms written over printf and strtod; every platform compiles them, so that the
// desktop's tests hold them to the standard library's results.
namespace charconv_fallback {
// The shortest text that reads back as the same value, in scientific form.
std::to_chars_result to_chars(char* first, char* last, double value);
std::to_chars_result to_chars(char* first, char* last, float value);
// `format` is scientific or general: the shortest scientific text.
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result from_chars(const char* first, const char* last, double& value,
                                  std::chars_format format = std::chars_format::general);
std::from_chars_result from_chars(const char* first, const char* last, float& value,
                                  std::chars_format format = std::chars_format::general);
}  // namespace charconv_fallback

using std::from_chars;  // the integer forms, and on the desktop every form
using std::to_chars;
#ifdef FLINGKEEP_OWN_FLOAT_CHARCONV
using charconv_fallback::from_chars;
using charconv_fallback::to_chars;
#endif

}  // namespace engine

// What a shipped program does with an exception nobody caught: the standard
// library's lines on the standard error stream, then abort(), as its own
// handler does, but with the type's name as the compiler gives it. The
// library's handler demangles the name, and with it comes the whole demangler
// (some 45 KB of code in Install.exe, more than anything else in it). This
// definition takes the place of the library's (cmake/QelvaneShipped.cmake
// links it into the installer's programs), so the library's is never linked.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <typeinfo>

namespace __gnu_cxx {

void __verbose_terminate_handler() {
  static bool terminating = false;
  if (terminating) {
    std::fputs("terminate called recursively\n", stderr);
    std::abort();
  }
  terminating = true;
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::exception& e) {
      std::fputs("terminate called after throwing an instance of '", stderr);
      std::fputs(typeid(e).name(), stderr);
      std::fputs("'\n  what():  ", stderr);
      std::fputs(e.what(), stderr);
      std::fputs("\n", stderr);
    } catch (...) {
      std::fputs("terminate called after throwing an exception\n", stderr);
    }
  } else {
    std::fputs("terminate called without an active exception\n", stderr);
  }
  std::abort();
}

} // namespace __gnu_cxx

#pragma once
// The name of a class as a log shows it, read from the name the compiler gives
// its type (std::type_info::name(), mangled by the Itanium C++ ABI as GCC and
// Clang mangle it): the class's own name without its namespaces, as
// "EGdiPlusError" for "N7qelvane13EGdiPlusErrorE" and "bad_alloc" for
// "St9bad_alloc". Reading only this form keeps the program free of the
// standard library's whole demangler.
#include <string>
#include <string_view>

namespace qelvane {

// A name of another form (a template, a local or unnamed class, a type that is
// not a class) or one cut short comes back as it is.
std::string UnqualifiedClassName(std::string_view AMangled);

} // namespace qelvane

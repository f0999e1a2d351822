#include "core/text/TypeName.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

namespace qelvane {
namespace {

struct EPlain : std::exception {};
namespace inner {
struct ENested : std::exception {};
} // namespace inner

TEST(UnqualifiedClassName, ReadsTheClassNameOfPlainNestedAndStandardNames) {
  const struct {
    const char* Mangled;
    const char* Name;
  } cases[] = {
      {"9Exception", "Exception"},
      {"St9bad_alloc", "bad_alloc"},
      {"St13runtime_error", "runtime_error"},
      {"N7qelvane13EGdiPlusErrorE", "EGdiPlusError"},
      {"N12_GLOBAL__N_15EDiskE", "EDisk"},
      {"NSt8ios_base7failureB5cxx11E", "failure"},
      {"N1a1b1c9EVeryDeepE", "EVeryDeep"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(UnqualifiedClassName(c.Mangled), c.Name) << c.Mangled;
}

TEST(UnqualifiedClassName, ReadsWhatTheCompilerGivesForClassTypes) {
  EXPECT_EQ(UnqualifiedClassName(typeid(EPlain).name()), "EPlain");
  EXPECT_EQ(UnqualifiedClassName(typeid(inner::ENested).name()), "ENested");
  EXPECT_EQ(UnqualifiedClassName(typeid(std::out_of_range).name()), "out_of_range");
}

TEST(UnqualifiedClassName, GivesOtherFormsAndDamagedNamesBackAsTheyAre) {
  for (const char* mangled : {
           "",
           "i",                        // not a class
           "N7qelvane4TBoxIiEE",       // a template
           "Z4mainE6ELocal",           // a local class
           "N7qelvane13EGdiPlusError", // no closing E
           "N7qelvane99EGdiPlusErrorE",
           "N7qelvane013EGdiPlusErrorE",
           "9Exception3Two",
           "NE",
           "N",
           "St",
           "99999999999999999999999999x",
       })
    EXPECT_EQ(UnqualifiedClassName(mangled), mangled) << mangled;
}

} // namespace
} // namespace qelvane

# qor_library(NAME [DIR dir] [GLOBS patterns...] [EXCLUDE patterns...] [DEPS ...]): one static
# library per source folder. Sources are every .cpp/.c below the folder, so adding a file needs
# no edit here. GLOBS (relative to the folder) take a part of the folder instead of all of it,
# and EXCLUDE leaves out what another library of the same folder takes, so one folder can hold
# two layers without moving files.
function(qor_library name)
  cmake_parse_arguments(ARG "" "DIR" "GLOBS;EXCLUDE;DEPS" ${ARGN})
  if(NOT ARG_DIR)
    set(ARG_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  if(ARG_GLOBS)
    list(TRANSFORM ARG_GLOBS PREPEND ${ARG_DIR}/)
    file(GLOB srcs CONFIGURE_DEPENDS ${ARG_GLOBS})
  else()
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.c)
  endif()
  if(ARG_EXCLUDE)
    list(TRANSFORM ARG_EXCLUDE PREPEND ${ARG_DIR}/)
    file(GLOB excluded CONFIGURE_DEPENDS ${ARG_EXCLUDE})
    if(excluded)
      list(REMOVE_ITEM srcs ${excluded})
    endif()
  endif()
  # Entry points belong to executables, not to the library.
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  # A subfolder with a CMakeLists.txt of its own is a library of its own (the battle views
  # apart from the battle rules).
  file(GLOB_RECURSE sublists CONFIGURE_DEPENDS ${ARG_DIR}/*/CMakeLists.txt)
  foreach(sublist ${sublists})
    get_filename_component(subdir ${sublist} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
  endforeach()
  # A folder of headers alone (a view interface) is a library all the same.
  if(srcs)
    add_library(${name} STATIC ${srcs})
    set(scope PUBLIC)
  else()
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  endif()
  target_include_directories(${name} ${scope} ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} ${scope} ${ARG_DEPS})
  endif()
endfunction()

# qor_test(NAME SOURCES... DEPS ...): one GoogleTest executable, cases discovered at test time.
function(qor_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QOR_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                             QOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
endfunction()

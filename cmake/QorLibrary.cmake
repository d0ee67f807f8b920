# The game's own code refuses a printf format that is not a literal: a text from the database or
# a server reply goes through the checked formatter (gamedata/text/LocalizedFormat.h), and a
# wrapper that forwards its format carries the format attribute itself.
set(QOR_FORMAT_CHECKS -Wformat -Werror=format-nonliteral -Werror=format-security)

# qor_game_code(TARGET): the compile checks every target of the game's own code gets.
function(qor_game_code target)
  target_compile_options(${target} PRIVATE ${QOR_FORMAT_CHECKS})
endfunction()

# qor_library(NAME [DEPS ...]): the library of the folder whose CMakeLists.txt calls it. Its
# sources are every .cpp/.c below that folder, so adding a file needs no edit here; a subfolder
# with a CMakeLists.txt of its own is another library and takes its own files, and main.cpp
# files are executables' entry points. One folder, one library: a file's folder says which
# library it builds into (tests/layering checks it).
function(qor_library name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  set(dir ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.c)
  list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
  file(GLOB_RECURSE sublists CONFIGURE_DEPENDS ${dir}/*/CMakeLists.txt)
  foreach(sublist ${sublists})
    get_filename_component(subdir ${sublist} DIRECTORY)
    list(FILTER srcs EXCLUDE REGEX "^${subdir}/")
  endforeach()
  # A folder of headers alone (a view interface) is a library all the same.
  if(srcs)
    add_library(${name} STATIC ${srcs})
    qor_game_code(${name})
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
  # Every test binary runs with a home folder of its own.
  add_executable(${name} ${ARG_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/OwnHome.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} services GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE QOR_TEST_FIXTURES="${PROJECT_SOURCE_DIR}/tests/fixtures"
                                             QOR_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # The binary whole in one process, in its own order and once shuffled: a test that leaves state
  # behind fails the one that meets it there.
  add_test(NAME ${name}_whole COMMAND ${PROJECT_SOURCE_DIR}/tests/whole_binary.sh --shuffles 1 $<TARGET_FILE:${name}>)
  set_tests_properties(${name}_whole PROPERTIES LABELS whole TIMEOUT 900)
endfunction()

# One static library per source directory. Sources are found by glob so that a new
# file in a directory joins its target without editing CMake.
function(fk_library name dir)
  file(GLOB_RECURSE _sources CONFIGURE_DEPENDS
       "${PROJECT_SOURCE_DIR}/src/${dir}/*.cpp")
  if(NOT _sources)
    set(_stub "${CMAKE_CURRENT_BINARY_DIR}/${name}_empty.cpp")
    file(WRITE "${_stub}" "// ${name} has no sources yet\n")
    set(_sources "${_stub}")
  endif()
  add_library(${name} STATIC ${_sources})
  target_include_directories(${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  target_link_libraries(${name} PUBLIC ${ARGN})
endfunction()

# A test program for one directory of tests/: every *.cpp in it, linked against
# GoogleTest and the given libraries, registered with CTest test by test.
function(fk_test_program name dir)
  file(GLOB _sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/${dir}/*.cpp")
  if(NOT _sources)
    return()
  endif()
  add_executable(${name} ${_sources} "${PROJECT_SOURCE_DIR}/tests/support/TestMain.cpp")
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${PROJECT_SOURCE_DIR}/src" "${PROJECT_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    FLINGKEEP_CONTENT_DIR="${PROJECT_SOURCE_DIR}/content"
    FLINGKEEP_FIXTURES_DIR="${PROJECT_SOURCE_DIR}/tests/fixtures"
    FLINGKEEP_BINARY_DIR="${PROJECT_BINARY_DIR}"
    FLINGKEEP_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${name}"
    ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/support/lsan.supp;SDL_AUDIODRIVER=dummy")
endfunction()

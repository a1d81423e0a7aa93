# The Windows test suite: GoogleTest built from Debian's sources with the cross
# compiler, and every test program run under Wine through
# scripts/wine-run.sh, in a Wine prefix of this build folder's own.
set(TIVRA_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources (Debian's googletest package)")
if(NOT EXISTS ${TIVRA_GTEST_SOURCE_DIR}/CMakeLists.txt)
  message(FATAL_ERROR "GoogleTest sources not found in ${TIVRA_GTEST_SOURCE_DIR} (scripts/install-deps.sh windows)")
endif()
find_program(TIVRA_WINE NAMES wine64 wine)
if(NOT TIVRA_WINE)
  message(FATAL_ERROR "Wine not found: the Windows tests run under it (scripts/install-deps.sh windows)")
endif()

# GoogleTest's own sources are built without our warning flags.
get_directory_property(TIVRA_SAVED_COMPILE_OPTIONS COMPILE_OPTIONS)
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(gtest_disable_pthreads OFF CACHE BOOL "" FORCE)
set(gtest_force_shared_crt OFF CACHE BOOL "" FORCE)
set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "")
add_subdirectory(${TIVRA_GTEST_SOURCE_DIR} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
set_property(DIRECTORY PROPERTY COMPILE_OPTIONS "${TIVRA_SAVED_COMPILE_OPTIONS}")

enable_testing()
include(GoogleTest)
set(TIVRA_WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/scripts/wine-run.sh ${TIVRA_WINE_PREFIX})

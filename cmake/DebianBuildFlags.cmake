# Debian's default hardening flags (stack protector, _FORTIFY_SOURCE, RELRO and immediate binding),
# as dpkg-buildflags gives them to every package, so the .deb made from any optimised tree is
# built like one from the archive. Debug trees keep -O0, which _FORTIFY_SOURCE cannot work with.
# Sets EMBERPOT_HARDENING_COMPILE_OPTIONS and EMBERPOT_HARDENING_LINK_OPTIONS; the top CMakeLists
# gives them to what the package ships.
set(EMBERPOT_HARDENING_COMPILE_OPTIONS)
set(EMBERPOT_HARDENING_LINK_OPTIONS)
option(EMBERPOT_DEBIAN_BUILDFLAGS "Build with dpkg-buildflags' hardening flags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(EMBERPOT_DEBIAN_BUILDFLAGS AND DPKG_BUILDFLAGS AND NOT CMAKE_BUILD_TYPE STREQUAL "Debug")
  foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
    # hardening=+all adds -z now (bindnow), which bookworm's defaults leave out.
    execute_process(
      COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
              ${DPKG_BUILDFLAGS} --get ${kind}
      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
      OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    separate_arguments(flags UNIX_COMMAND "${flags}")
    # The build type chooses the optimisation and debug info; the rest is the hardening.
    list(FILTER flags EXCLUDE REGEX "^-(O[0-9s]?|g)$")
    set(EMBERPOT_DEB_${kind} ${flags})
  endforeach()
  set(EMBERPOT_HARDENING_COMPILE_OPTIONS ${EMBERPOT_DEB_CPPFLAGS} ${EMBERPOT_DEB_CXXFLAGS})
  set(EMBERPOT_HARDENING_LINK_OPTIONS ${EMBERPOT_DEB_LDFLAGS})
  # Newer dpkg adds these on x86 (control-flow protection) and everywhere (stack clash); bookworm's
  # does not yet.
  include(CheckCXXCompilerFlag)
  foreach(flag -fcf-protection -fstack-clash-protection)
    string(MAKE_C_IDENTIFIER "EMBERPOT_HAS${flag}" var)
    check_cxx_compiler_flag(${flag} ${var})
    if(${var} AND NOT flag IN_LIST EMBERPOT_DEB_CXXFLAGS)
      list(APPEND EMBERPOT_HARDENING_COMPILE_OPTIONS ${flag})
    endif()
  endforeach()
endif()

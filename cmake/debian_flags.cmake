# Debian's build flags (scripts/package): dpkg-buildflags with every hardening feature (stack protector, fortified
# libc calls, relro and bindnow; PIE is the compiler's default), read once at configure time and put in front of
# the build type's own flags, so Release's -O3 stays. The source folder and the build folder are named by short
# fixed names in the program (-ffile-prefix-map), so where a tree is built leaves no trace in it.
find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all ${DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE BREVALO_DEB_${kind} OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
endforeach()
# Newer dpkg adds stack clash protection to hardening=+all; GCC 12 has it. (Its control-flow protection would need
# every object linked in marked, and Debian 12's libimgui.a is not.)
foreach(flag -fstack-clash-protection)
  if(NOT BREVALO_DEB_CXXFLAGS MATCHES "${flag}")
    string(APPEND BREVALO_DEB_CXXFLAGS " ${flag}")
  endif()
endforeach()
string(APPEND CMAKE_CXX_FLAGS " ${BREVALO_DEB_CPPFLAGS} ${BREVALO_DEB_CXXFLAGS}"
  " -ffile-prefix-map=${CMAKE_SOURCE_DIR}=. -ffile-prefix-map=${CMAKE_BINARY_DIR}=build")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${BREVALO_DEB_LDFLAGS}")

# Windows build: static programs, Boost's headers for the cross compiler,
# and the resources of korvel.exe and korvel-cli.exe.
enable_language(RC)

option(KORVEL_BUILD_WINDOWS_TESTS "Build the test programs run under wine" ON)

# Nothing but Windows itself needed at run time; release programs stripped.
add_link_options(-static -static-libgcc -static-libstdc++ $<$<CONFIG:Release>:-s>)

# The cross compiler must not see the build machine's /usr/include: a folder
# that holds only links to Boost's and the JSON library's headers stands in
# for it.
if(CMAKE_CROSSCOMPILING AND NOT KORVEL_BOOST_INCLUDE_DIR)
  set(KORVEL_BOOST_INCLUDE_DIR ${CMAKE_BINARY_DIR}/boost-include)
  file(MAKE_DIRECTORY ${KORVEL_BOOST_INCLUDE_DIR})
  foreach(library boost nlohmann)
    file(CREATE_LINK /usr/include/${library} ${KORVEL_BOOST_INCLUDE_DIR}/${library} SYMBOLIC)
  endforeach()
endif()
if(KORVEL_BOOST_INCLUDE_DIR)
  set(Boost_INCLUDE_DIR ${KORVEL_BOOST_INCLUDE_DIR} CACHE PATH "Boost's headers" FORCE)
endif()

# UTF-8 resource scripts; windres finds the icon and the manifest through
# the include path.
set(CMAKE_RC_FLAGS "${CMAKE_RC_FLAGS} -c 65001 -I ${KORVEL_RES_DIR}")

# Sets `out` to the resource scripts of program `name` (without .exe): the
# icon, the manifest and a version resource naming it.
function(korvel_program_resources out name description)
  set(KORVEL_RC_FILE_NAME ${name}.exe)
  set(KORVEL_RC_DESCRIPTION ${description})
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(KORVEL_RC_FILE_FLAGS VS_FF_DEBUG)
  else()
    set(KORVEL_RC_FILE_FLAGS 0x0L)
  endif()
  configure_file(${KORVEL_RES_DIR}/version.rc.in ${CMAKE_BINARY_DIR}/res/${name}-version.rc @ONLY)
  set(${out} ${KORVEL_RES_DIR}/program.rc ${CMAKE_BINARY_DIR}/res/${name}-version.rc PARENT_SCOPE)
endfunction()

korvel_program_resources(KORVEL_WIN32_RESOURCES korvel "Tamsio 化学方程式配平")
list(APPEND KORVEL_WIN32_RESOURCES ${KORVEL_RES_DIR}/strings.rc)
korvel_program_resources(KORVEL_CLI_WIN32_RESOURCES korvel-cli "Tamsio 化学方程式配平(命令行)")

# Gives the built programs their resources, once all targets exist, and
# lists them for packaging and the tests under wine.
function(korvel_finish_windows_programs)
  target_sources(korvel-cli PRIVATE ${KORVEL_CLI_WIN32_RESOURCES} ${PROJECT_SOURCE_DIR}/cli/win32_stdio.cpp)
  set(programs "$<TARGET_FILE:korvel-cli>\n")
  if(TARGET korvel)
    target_sources(korvel PRIVATE ${KORVEL_WIN32_RESOURCES})
    string(PREPEND programs "$<TARGET_FILE:korvel>\n")
  endif()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/programs.txt CONTENT "${programs}")
  file(WRITE ${CMAKE_BINARY_DIR}/version.txt ${PROJECT_VERSION})
endfunction()

# WebAssembly build of the engine for the web page (emcmake; scripts/build-web.sh).
# Only the engine and the page are built here: no dialog, tests or benchmarks.
set(KORVEL_BUILD_UI OFF CACHE BOOL "" FORCE)
set(KORVEL_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(KORVEL_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)

# emscripten must not see the build machine's /usr/include: a folder that
# holds only links to Boost's and the JSON library's headers stands in for it.
set(KORVEL_WEB_INCLUDE_DIR ${CMAKE_BINARY_DIR}/web-include)
file(MAKE_DIRECTORY ${KORVEL_WEB_INCLUDE_DIR})
foreach(library boost nlohmann)
  file(CREATE_LINK /usr/include/${library} ${KORVEL_WEB_INCLUDE_DIR}/${library} SYMBOLIC)
endforeach()
set(Boost_INCLUDE_DIR ${KORVEL_WEB_INCLUDE_DIR} CACHE PATH "Boost's headers" FORCE)

# The module only ever runs in the C locale. Told so, Boost prints a big
# number's digits without consulting the locale, which keeps libc++'s locale
# facets (about 50 KB of the module) out of it.
add_compile_definitions(BOOST_LEXICAL_CAST_ASSUME_C_LOCALE)

# Link-time optimisation across the engine, Boost and the JSON library keeps
# the module about 30 KB smaller (the whole site must stay within 400 KB).
add_compile_options(-flto)
add_link_options(-flto)

# Every library comes from Debian's packages (scripts/setup.sh installs them).
find_package(PkgConfig REQUIRED)
find_package(SDL2 REQUIRED CONFIG)
set(OpenGL_GL_PREFERENCE GLVND)
find_package(OpenGL REQUIRED)
find_package(PNG REQUIRED)
find_package(JPEG REQUIRED)
find_package(ZLIB REQUIRED)
find_package(Freetype REQUIRED)
find_package(meshoptimizer CONFIG REQUIRED)
find_package(Threads REQUIRED)
pkg_check_modules(OPENMPT REQUIRED IMPORTED_TARGET libopenmpt)
pkg_check_modules(OGG REQUIRED IMPORTED_TARGET ogg)

# The integer Vorbis decoder exports the same names as the float decoder
# that the module player uses; it is linked statically and its symbols are
# kept out of the dynamic table, or the module player's Vorbis samples crash.
find_library(TREMOR_STATIC_LIB NAMES libvorbisidec.a REQUIRED)
add_library(tremor_static INTERFACE)
target_link_libraries(tremor_static INTERFACE ${TREMOR_STATIC_LIB} PkgConfig::OGG)
target_link_options(tremor_static INTERFACE "LINKER:--exclude-libs,libvorbisidec.a")

find_package(GTest REQUIRED)
find_package(benchmark QUIET)

# Run by `cmake --install`: copies the kit's public headers under
# <prefix>/include/checkgrid/, naming the headers they include as a user of the
# installed kit does ("data/Field.h" becomes "checkgrid/data/Field.h").
# Given: checkgrid_source, checkgrid_headers (relative to the source folder),
# checkgrid_include (the include folder, relative to the prefix).
set(destination "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${checkgrid_include}/checkgrid")
foreach(header IN LISTS checkgrid_headers)
    file(READ "${checkgrid_source}/${header}" text)
    string(REGEX REPLACE "#include \"([A-Za-z_]+)/" "#include \"checkgrid/\\1/" text "${text}")
    # The umbrella headers live in checkgrid/ already.
    string(REGEX REPLACE "^checkgrid/" "" relative "${header}")
    set(target "${destination}/${relative}")
    message(STATUS "Installing: ${target}")
    file(WRITE "${target}" "${text}")
    list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${target}")
endforeach()

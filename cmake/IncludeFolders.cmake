# What a target may include.
#
# A public header is named by its place under include/, "checkgrid/data/DataSet.h"
# (cmake/KitLibraries.cmake gives each library's public headers a root of their
# own); an internal one by its folder, "data/DataSetWindow_p.h". Each folder is made
# reachable through an include root of its own in the build tree, which holds
# nothing but a link to that one folder. A target sees a folder only when it
# is given its root: a library gives its own folder to itself and to whatever
# links it, so a layer can include exactly the layers it links.

# checkgrid_include_folders(TARGET PUBLIC|PRIVATE|INTERFACE FOLDER...)
function(checkgrid_include_folders target scope)
    foreach(folder IN LISTS ARGN)
        string(REPLACE "/" "_" root_name "${folder}")
        set(root ${CMAKE_BINARY_DIR}/include-roots/${root_name})
        if(NOT IS_SYMLINK ${root}/${folder})
            get_filename_component(parent ${root}/${folder} DIRECTORY)
            file(MAKE_DIRECTORY ${parent})
            file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
        endif()
        target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>)
    endforeach()
endfunction()

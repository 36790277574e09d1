# The kit: the layers other programs build on, each a versioned shared library
# that `cmake --install` puts with its public headers and a CMake package
# (cmake/checkgridConfig.cmake.in). Another library joins the kit with one
# checkgrid_kit_library() call in its CMakeLists.txt, its target in
# CHECKGRID_KIT_TARGETS below, and its umbrella header in include/checkgrid/.

include(GNUInstallDirs)

# In the order they link, bottom first; the package's targets are named
# checkgrid::<name>. The engine's interface comes first: the record set's
# headers include it.
set(CHECKGRID_KIT_TARGETS dsengine_api cgcomponent cgdata)
if(CHECKGRID_WITH_QT)
    list(APPEND CHECKGRID_KIT_TARGETS cgcells)
    list(APPEND CHECKGRID_KIT_TARGETS cgcontrols)
    list(APPEND CHECKGRID_KIT_TARGETS cgitemviews)
    list(APPEND CHECKGRID_KIT_TARGETS cgquick)
endif()

# checkgrid_kit_library(TARGET NAME [UMBRELLA] HEADERS header...): TARGET
# becomes libcheckgrid-NAME.so.<version> and checkgrid::NAME (here an alias,
# there the package's target). HEADERS are its public headers, relative to
# include/checkgrid/<folder>/, where <folder> is the library's source folder:
# the same path in the source tree and installed, so a header's text is the
# same in both. UMBRELLA: the library has the one header
# include/checkgrid/NAME.h that includes all of them.
function(checkgrid_kit_library target name)
    cmake_parse_arguments(PARSE_ARGV 2 kit "UMBRELLA" "" "HEADERS")
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
        set(scope INTERFACE)
    else()
        set(scope PUBLIC)
        set_target_properties(${target} PROPERTIES
            OUTPUT_NAME checkgrid-${name}
            VERSION ${PROJECT_VERSION}
            SOVERSION ${PROJECT_VERSION_MAJOR}
        )
        # Nothing replaces a kit library's own functions, so its calls to them
        # stay direct and may be inlined: within a source file
        # (-fno-semantic-interposition) and between its files, which the
        # linker binds without the procedure linkage table. What it bought:
        # docs/performance.md, "Build settings".
        target_compile_options(${target} PRIVATE -fno-semantic-interposition)
        target_link_options(${target} PRIVATE -Wl,-Bsymbolic-functions)
    endif()
    set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
    add_library(checkgrid::${name} ALIAS ${target})
    file(RELATIVE_PATH folder ${CMAKE_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})

    # The library's public headers are reachable through an include root of
    # their own, which holds checkgrid/<folder> (and the umbrella header):
    # what links the library sees its public headers and no other layer's.
    set(public ${CMAKE_SOURCE_DIR}/include/checkgrid)
    set(root ${CMAKE_BINARY_DIR}/include-roots/public-${folder})
    file(MAKE_DIRECTORY ${root}/checkgrid)
    set(links ${folder})
    if(kit_UMBRELLA)
        list(APPEND links ${name}.h)
    endif()
    foreach(link IN LISTS links)
        # A library with no public headers has no folder there.
        if(EXISTS ${public}/${link} AND NOT IS_SYMLINK ${root}/checkgrid/${link})
            file(CREATE_LINK ${public}/${link} ${root}/checkgrid/${link} SYMBOLIC)
        endif()
    endforeach()
    target_include_directories(${target} ${scope} $<BUILD_INTERFACE:${root}>
                               $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)

    foreach(header IN LISTS kit_HEADERS)
        get_filename_component(subfolder ${header} DIRECTORY)
        # Listed as sources so that moc sees the public headers' classes.
        if(scope STREQUAL "PUBLIC")
            target_sources(${target} PRIVATE ${public}/${folder}/${header})
        endif()
        install(FILES ${public}/${folder}/${header}
                DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/checkgrid/${folder}/${subfolder}
                COMPONENT kit)
    endforeach()
    if(kit_UMBRELLA)
        install(FILES ${public}/${name}.h DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/checkgrid
                COMPONENT kit)
    endif()
    # The kit's libraries find each other, and the record set's library the
    # engine, in their own folder only, in the build folder as installed: a
    # program that loads a copy of the kit from elsewhere gets nothing of
    # this build folder.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# Installs the kit's libraries and the package that finds them; each library
# installs its own headers (checkgrid_kit_library).
function(checkgrid_install_kit)
    set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/checkgrid)
    install(TARGETS ${CHECKGRID_KIT_TARGETS} EXPORT checkgridTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kit)
    # The engine is loaded by the record set at run time, by the one name it
    # has, from the kit's private folder beside libcheckgrid-data: in the
    # library folder itself an unversioned libdsengine.so could clash with any
    # other program's library of that name.
    install(TARGETS dsengine LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/checkgrid COMPONENT kit)

    install(EXPORT checkgridTargets NAMESPACE checkgrid:: DESTINATION ${package_folder}
            COMPONENT kit)
    include(CMakePackageConfigHelpers)
    configure_package_config_file(${CMAKE_SOURCE_DIR}/cmake/checkgridConfig.cmake.in
        ${CMAKE_BINARY_DIR}/checkgridConfig.cmake INSTALL_DESTINATION ${package_folder})
    write_basic_package_version_file(${CMAKE_BINARY_DIR}/checkgridConfigVersion.cmake
        COMPATIBILITY SameMinorVersion)
    install(FILES ${CMAKE_BINARY_DIR}/checkgridConfig.cmake
                  ${CMAKE_BINARY_DIR}/checkgridConfigVersion.cmake
            DESTINATION ${package_folder} COMPONENT kit)
endfunction()

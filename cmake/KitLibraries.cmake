# The kit: the layers other programs build on, each a versioned shared library
# that `cmake --install` puts with its public headers and a CMake package
# (cmake/checkgridConfig.cmake.in). Another library joins the kit with one
# checkgrid_kit_library() call in its CMakeLists.txt, its target in
# CHECKGRID_KIT_TARGETS below, and its umbrella header in checkgrid/.

include(GNUInstallDirs)

# In the order they link, bottom first; the package's targets are named
# checkgrid::<name>. The engine's interface comes first: the record set's
# headers include it.
set(CHECKGRID_KIT_TARGETS dsengine_api cgcomponent cgdata)
if(CHECKGRID_WITH_QT)
    list(APPEND CHECKGRID_KIT_TARGETS cgcontrols)
    list(APPEND CHECKGRID_KIT_TARGETS cgitemviews)
    list(APPEND CHECKGRID_KIT_TARGETS cgquick)
endif()

# checkgrid_kit_library(TARGET NAME [UMBRELLA] HEADERS header...): TARGET
# becomes libcheckgrid-NAME.so.<version> and checkgrid::NAME (here an alias,
# there the package's target). HEADERS are its public headers, relative to
# its folder; they install under include/checkgrid/<folder>/. UMBRELLA: the
# library has the one header checkgrid/NAME.h that includes all of them.
function(checkgrid_kit_library target name)
    cmake_parse_arguments(PARSE_ARGV 2 kit "UMBRELLA" "" "HEADERS")
    get_target_property(type ${target} TYPE)
    if(NOT type STREQUAL "INTERFACE_LIBRARY")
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
    set_property(TARGET ${target} PROPERTY CHECKGRID_KIT_FOLDER ${folder})
    set_property(TARGET ${target} PROPERTY CHECKGRID_KIT_HEADERS ${kit_HEADERS})
    if(kit_UMBRELLA)
        checkgrid_include_folders(${target} PUBLIC checkgrid/${name}.h)
        set_property(TARGET ${target} PROPERTY CHECKGRID_KIT_UMBRELLA checkgrid/${name}.h)
    endif()
    target_include_directories(${target} INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
    # The kit's libraries find each other, and the record set's library the
    # engine, in their own folder only, in the build folder as installed: a
    # program that loads a copy of the kit from elsewhere gets nothing of
    # this build folder.
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN" BUILD_WITH_INSTALL_RPATH ON)
endfunction()

# Installs the kit's libraries, their headers and the package that finds them.
# In the source tree a header names another as "data/DataSet.h", found through
# its layer's include folder; installed, the same header names it
# "checkgrid/data/DataSet.h", so that a user's include path needs only the
# include folder and no folder name of the kit can meet one of the user's.
function(checkgrid_install_kit)
    set(package_folder ${CMAKE_INSTALL_LIBDIR}/cmake/checkgrid)
    install(TARGETS ${CHECKGRID_KIT_TARGETS} EXPORT checkgridTargets
            LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT kit)
    # The engine is loaded by the record set at run time, by the one name it
    # has, from the kit's private folder beside libcheckgrid-data: in the
    # library folder itself an unversioned libdsengine.so could clash with any
    # other program's library of that name.
    install(TARGETS dsengine LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR}/checkgrid COMPONENT kit)

    set(headers "")
    foreach(target IN LISTS CHECKGRID_KIT_TARGETS)
        get_target_property(folder ${target} CHECKGRID_KIT_FOLDER)
        get_target_property(names ${target} CHECKGRID_KIT_HEADERS)
        foreach(header IN LISTS names)
            list(APPEND headers ${folder}/${header})
        endforeach()
        get_target_property(umbrella ${target} CHECKGRID_KIT_UMBRELLA)
        if(umbrella)
            list(APPEND headers ${umbrella})
        endif()
    endforeach()
    install(CODE "
        set(checkgrid_source [[${CMAKE_SOURCE_DIR}]])
        set(checkgrid_headers [[${headers}]])
        set(checkgrid_include [[${CMAKE_INSTALL_INCLUDEDIR}]])
        include([[${CMAKE_SOURCE_DIR}/cmake/InstallKitHeaders.cmake]])
    " COMPONENT kit)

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

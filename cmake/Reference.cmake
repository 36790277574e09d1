# The kit's API reference, made by Doxygen from the contract comments of the
# installed headers (docs/reference/Doxyfile.in, tools/doxygen-filter.awk).
# - Every build makes it when a header changed (about a second), whatever
#   Doxygen warns, so that `cmake --install` always has it to install, under
#   <datadir>/doc/checkgrid/html.
# - The target `docs` (`make docs`) makes it strictly: a public member
#   without a contract comment, or any other warning, fails it.
# - The test `docs_reference` runs the strict build into a folder of its own;
#   `docs_comment_filter` checks the comment filter on tests/docs/.

# The comment filter on a small header that has each kind of comment it
# tells apart; it needs no Doxygen.
if(BUILD_TESTING)
    add_test(NAME docs_comment_filter
             COMMAND sh -c "awk -f \"$0\" \"$1\" | diff -u \"$2\" -"
                     ${CMAKE_SOURCE_DIR}/tools/doxygen-filter.awk
                     ${CMAKE_SOURCE_DIR}/tests/docs/filter_input.h
                     ${CMAKE_SOURCE_DIR}/tests/docs/filter_expected.h)
    set_tests_properties(docs_comment_filter PROPERTIES LABELS docs)
endif()

find_program(DOXYGEN_EXECUTABLE doxygen)
if(NOT DOXYGEN_EXECUTABLE)
    message(STATUS "doxygen not found: no API reference (make deps installs it)")
    return()
endif()

set(reference_in ${CMAKE_SOURCE_DIR}/docs/reference/Doxyfile.in)
file(GLOB_RECURSE reference_headers CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/include/checkgrid/*.h)
set(reference_inputs ${reference_in} ${reference_headers}
    ${CMAKE_SOURCE_DIR}/docs/reference/mainpage.md ${CMAKE_SOURCE_DIR}/tools/doxygen-filter.awk)

# The strict configuration, and two that include it: the lenient one of the
# build, and the test's, which writes elsewhere and warns on its output.
set(CHECKGRID_REFERENCE_DIR ${CMAKE_BINARY_DIR}/reference)
configure_file(${reference_in} ${CMAKE_BINARY_DIR}/reference-config/Doxyfile @ONLY)
file(WRITE ${CMAKE_BINARY_DIR}/reference-config/Doxyfile.build
     "@INCLUDE = ${CMAKE_BINARY_DIR}/reference-config/Doxyfile\nWARN_AS_ERROR = NO\n")
file(WRITE ${CMAKE_BINARY_DIR}/reference-config/Doxyfile.check
     "@INCLUDE = ${CMAKE_BINARY_DIR}/reference-config/Doxyfile\n"
     "OUTPUT_DIRECTORY = ${CMAKE_BINARY_DIR}/reference-check\nWARN_LOGFILE =\n")

add_custom_command(OUTPUT ${CHECKGRID_REFERENCE_DIR}/html/index.html
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CHECKGRID_REFERENCE_DIR}
    COMMAND ${DOXYGEN_EXECUTABLE} ${CMAKE_BINARY_DIR}/reference-config/Doxyfile.build
    DEPENDS ${reference_inputs}
    COMMENT "The API reference (build/reference/html)" VERBATIM)
add_custom_target(reference ALL DEPENDS ${CHECKGRID_REFERENCE_DIR}/html/index.html)

# Strict: the warnings are printed, and any fails it.
add_custom_target(docs
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CHECKGRID_REFERENCE_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -f ${CHECKGRID_REFERENCE_DIR}/warnings.log
    COMMAND ${DOXYGEN_EXECUTABLE} ${CMAKE_BINARY_DIR}/reference-config/Doxyfile
            || sh -c "cat \"$0\"; exit 1" ${CHECKGRID_REFERENCE_DIR}/warnings.log
    COMMAND ${CMAKE_COMMAND} -E echo "The API reference: ${CHECKGRID_REFERENCE_DIR}/html/index.html"
    COMMENT "The API reference, every public member documented" VERBATIM)

if(BUILD_TESTING)
    add_test(NAME docs_reference
             COMMAND sh -c "mkdir -p \"$1\" && \"$0\" \"$2\"" ${DOXYGEN_EXECUTABLE}
                     ${CMAKE_BINARY_DIR}/reference-check
                     ${CMAKE_BINARY_DIR}/reference-config/Doxyfile.check)
    set_tests_properties(docs_reference PROPERTIES LABELS docs)
endif()

install(DIRECTORY ${CHECKGRID_REFERENCE_DIR}/html/
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/html COMPONENT reference)

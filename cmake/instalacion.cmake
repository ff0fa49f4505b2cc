# Installing the program and its manual page, and the Debian package.
#
# `cmake --install build` puts bin/calculadora, share/man/man1/calculadora.1
# and share/doc/calculadora/{copyright,changelog} under the prefix, all of
# them plain files. `cpack -G DEB` in the build folder packs the same tree
# under /usr, with the manual page and the changelog compressed the way
# Debian wants them.

include(GNUInstallDirs)

# Who answers for the package: a placeholder, like the addresses of the
# farewell screen.
set(mantenedor "Calculadora developers <calculadora@example.org>")

install(TARGETS calculadora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/doc/calculadora.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The changelog carries the project's version and the maintainer, so that it
# always agrees with the package's own control fields.
configure_file(${PROJECT_SOURCE_DIR}/doc/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
install(FILES ${PROJECT_SOURCE_DIR}/doc/copyright ${PROJECT_BINARY_DIR}/doc/changelog
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# Debian wants manual pages and changelogs compressed with gzip -9n (-n: no
# name or time stamp inside, so that two builds give the same bytes), while
# `cmake --install` must leave share/man/man1/calculadora.1 as it is. CPack
# runs this script on its staging tree after installing into it and before
# packing it, so only the package gets the compressed files. The script also
# opens the package's folders to everyone (0755): they are made under the
# umask of whoever builds, and a umask such as 077 would otherwise pack
# folders that only root can enter.
find_program(GZIP_EJECUTABLE gzip)
set(comprimir_para_debian ${PROJECT_BINARY_DIR}/comprimir_para_debian.cmake)
file(CONFIGURE OUTPUT ${comprimir_para_debian} @ONLY CONTENT [=[
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(gzip "@GZIP_EJECUTABLE@")
if(NOT gzip)
  message(FATAL_ERROR "gzip is needed to build the Debian package")
endif()
set(arbol "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
foreach(archivo "@CMAKE_INSTALL_MANDIR@/man1/calculadora.1" "@CMAKE_INSTALL_DOCDIR@/changelog")
  execute_process(COMMAND "${gzip}" -9nf "${arbol}/${archivo}" RESULT_VARIABLE fallo)
  if(fallo)
    message(FATAL_ERROR "gzip ${arbol}/${archivo}: ${fallo}")
  endif()
endforeach()
file(GLOB_RECURSE carpetas LIST_DIRECTORIES true "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
foreach(carpeta IN LISTS carpetas)
  if(IS_DIRECTORY "${carpeta}" AND NOT IS_SYMLINK "${carpeta}")
    file(CHMOD "${carpeta}" DIRECTORY_PERMISSIONS
         OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  endif()
endforeach()
]=])

set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The calculadora developers")
set(CPACK_PACKAGE_CONTACT ${mantenedor})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "interactive calculator for the text terminal, in Spanish")
set(CPACK_PACKAGE_DESCRIPTION
    "A calculator that keeps one running value, the accumulator, which every\n"
    "command reads and replaces, so that results chain. Commands are one to\n"
    "three keys taken without Enter: the four basic operations, powers, square\n"
    "roots, the exponential, sine, cosine and tangent in degrees or radians,\n"
    "Euros to Pesetas and back, logarithms and the time of day, and dialogues\n"
    "that solve quadratic equations, take the mean of a series and draw random\n"
    "numbers. Every prompt and message is in Spanish.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PRE_BUILD_SCRIPTS ${comprimir_para_debian})

# `cpack` without -G, and the package target, make the Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${mantenedor})
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "http://www.example.org/calculadora")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)

include(CPack)

# The test that installs and packs needs to know where the build folder is
# and which cpack belongs to this cmake.
if(TARGET instalacion_test)
  target_compile_definitions(instalacion_test PRIVATE
    CONSTRUCCION_DIR="${PROJECT_BINARY_DIR}"
    CPACK_EJECUTABLE="${CMAKE_CPACK_COMMAND}"
    VERSION_PAQUETE="${CPACK_PACKAGE_VERSION}")
endif()

# Runs the generator of a header into the build folder and compares what it
# writes with the committed header, byte for byte: a table edited by hand,
# or a generator changed without writing its header again, fails here.
# Called by ctest (tests/CMakeLists.txt) with PYTHON, GENERADOR, GENERADO
# (the file to write) and COMPROMETIDO (the committed header).
cmake_minimum_required(VERSION 3.21)
execute_process(COMMAND "${PYTHON}" "${GENERADOR}" "${GENERADO}" RESULT_VARIABLE codigo_de_salida
                ERROR_VARIABLE errores)
if(NOT codigo_de_salida EQUAL 0)
  message(FATAL_ERROR "${GENERADOR} failed (${codigo_de_salida}):\n${errores}")
endif()
file(READ "${GENERADO}" generado)
file(READ "${COMPROMETIDO}" comprometido)
if(NOT generado STREQUAL comprometido)
  # The first line that differs, so that the failure says where. The
  # lines become a CMake list, whose separator is the semicolon: each of
  # theirs stands in as a control character meanwhile.
  string(ASCII 1 marca)
  string(REPLACE ";" "${marca}" generado "${generado}")
  string(REPLACE ";" "${marca}" comprometido "${comprometido}")
  string(REPLACE "\n" ";" lineas_generadas "${generado}")
  string(REPLACE "\n" ";" lineas_comprometidas "${comprometido}")
  list(LENGTH lineas_generadas cuantas_generadas)
  list(LENGTH lineas_comprometidas cuantas_comprometidas)
  set(numero 0)
  set(primera "")
  while(numero LESS cuantas_generadas OR numero LESS cuantas_comprometidas)
    set(una "(end of file)")
    set(otra "(end of file)")
    if(numero LESS cuantas_generadas)
      list(GET lineas_generadas ${numero} una)
    endif()
    if(numero LESS cuantas_comprometidas)
      list(GET lineas_comprometidas ${numero} otra)
    endif()
    if(NOT una STREQUAL otra)
      math(EXPR linea "${numero} + 1")
      set(primera "line ${linea}:\n  committed: ${otra}\n  generated: ${una}\n")
      string(REPLACE "${marca}" ";" primera "${primera}")
      break()
    endif()
    math(EXPR numero "${numero} + 1")
  endwhile()
  message(FATAL_ERROR "${COMPROMETIDO} is not what ${GENERADOR} writes (${GENERADO}); "
                      "first difference at ${primera}Write it again with\n"
                      "  python3 ${GENERADOR} ${COMPROMETIDO}\n"
                      "or change the generator, never the header by hand.")
endif()

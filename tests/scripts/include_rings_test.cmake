# cmake -DSRC=<src> -DCHECK=<check-include-layers.cmake> -DWORK=<scratch> -P include_rings_test.cmake
# The build's include check refuses rings of units of any length: on small
# planted trees, and on a copy of the real sources with a ring of three
# planted in it; the sources as they are pass.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE "${WORK}")
set(failures "")

# Runs the check on tree; expect "pass" or the texts its refusal must hold.
function(expect what tree)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DSRC=${tree} -P "${CHECK}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE "\n" " " err "${err}")
  if(ARGN STREQUAL "pass")
    if(NOT rc EQUAL 0)
      string(APPEND failures "${what}: refused: ${err}\n")
    endif()
  elseif(rc EQUAL 0)
    string(APPEND failures "${what}: passed\n")
  else()
    foreach(text IN LISTS ARGN)
      if(NOT err MATCHES "${text}")
        string(APPEND failures "${what}: no \"${text}\" in: ${err}\n")
      endif()
    endforeach()
  endif()
  set(failures "${failures}" PARENT_SCOPE)
endfunction()

# A tree of grid/ units; each argument "a>b" makes a.cpp include b.h.
function(plant tree)
  foreach(edge IN LISTS ARGN)
    string(REPLACE ">" ";" pair "${edge}")
    list(GET pair 0 from)
    list(GET pair 1 to)
    file(APPEND "${tree}/grid/${from}.cpp" "#include \"grid/${to}.h\"\n")
    file(TOUCH "${tree}/grid/${to}.h" "${tree}/grid/${from}.h")
  endforeach()
endfunction()

plant("${WORK}/chain" "a>b" "b>c" "c>d" "a>d")
expect("a chain" "${WORK}/chain" pass)
plant("${WORK}/two" "a>b" "b>a")
expect("a ring of two" "${WORK}/two" "grid/a" "grid/b")
plant("${WORK}/three" "a>b" "b>c" "c>a" "x>a")
expect("a ring of three" "${WORK}/three" "grid/a -> src/grid/b -> src/grid/c -> src/grid/a")
plant("${WORK}/five" "p>q" "q>r" "r>s" "s>t" "t>p")
expect("a ring of five" "${WORK}/five" "grid/p" "grid/q" "grid/r" "grid/s" "grid/t")

file(COPY "${SRC}/" DESTINATION "${WORK}/src")
expect("the sources" "${WORK}/src" pass)
file(APPEND "${WORK}/src/grid/activity_log.cpp" "#include \"grid/black_cell_circuit.h\"\n")
file(APPEND "${WORK}/src/grid/black_cell_circuit.cpp" "#include \"grid/database_check.h\"\n")
file(APPEND "${WORK}/src/grid/database_check.cpp" "#include \"activity_log.h\"\n")
expect("the sources with a ring of three" "${WORK}/src" "grid/activity_log" "grid/black_cell_circuit"
       "grid/database_check")

file(REMOVE_RECURSE "${WORK}")
if(failures)
  message(FATAL_ERROR "${failures}")
endif()

# The Python module ppi_complexes: the compiled part (src/python, as
# ppi_complexes._core) with pybind11, beside the pure-Python package
# (python/ppi_complexes), both put together in <build>/python for the tests
# (`make python`); its pytest tests run under CTest.
#
# PPI_PYTHON: ON, OFF, or AUTO (the default: with the tests, unless the build
# is sanitized or fuzzed, where the interpreter would need the sanitizers'
# runtime preloaded). The module is built for Debian's interpreter,
# PPI_PYTHON_EXECUTABLE (/usr/bin/python3), never for another python3 that
# PATH finds first.
include_guard(GLOBAL)

set(PPI_PYTHON "AUTO" CACHE STRING "Build the Python module: ON, OFF or AUTO (with the tests, unless sanitized or fuzzed)")
set(PPI_PYTHON_EXECUTABLE "/usr/bin/python3" CACHE FILEPATH "The Python interpreter the module is built for")

set(ppi_python_wanted OFF)
if(PPI_PYTHON STREQUAL "AUTO")
  if(PPI_BUILD_TESTS AND NOT PPI_SANITIZE AND NOT PPI_FUZZ)
    set(ppi_python_wanted ON)
  endif()
elseif(PPI_PYTHON)
  set(ppi_python_wanted ON)
endif()
if(NOT ppi_python_wanted)
  return()
endif()

# FindPython with the interpreter named; pybind11 then takes this one.
set(Python_EXECUTABLE ${PPI_PYTHON_EXECUTABLE})
find_package(Python 3 COMPONENTS Interpreter Development.Module QUIET)
if(NOT Python_Interpreter_FOUND)
  _ppi_missing("the Python interpreter ${PPI_PYTHON_EXECUTABLE}" python3)
endif()
if(NOT Python_Development.Module_FOUND)
  _ppi_missing("Python's headers (Python.h) for ${PPI_PYTHON_EXECUTABLE}" python3-dev)
endif()
set(PYBIND11_FINDPYTHON ON)
ppi_find_package(pybind11 CONFIG DEBIAN pybind11-dev)

# The core goes into a shared object: position-independent code, without
# the interposition that would keep the compiler from inlining its calls.
set_target_properties(ppi_core PROPERTIES POSITION_INDEPENDENT_CODE ON)
target_compile_options(ppi_core PRIVATE -fno-semantic-interposition)

set(PPI_PYTHON_DIR ${CMAKE_BINARY_DIR}/python)
pybind11_add_module(ppi_python MODULE NO_EXTRAS src/python/module.cpp src/python/session.cpp)
set_target_properties(ppi_python PROPERTIES OUTPUT_NAME _core LIBRARY_OUTPUT_DIRECTORY ${PPI_PYTHON_DIR}/ppi_complexes)
target_link_libraries(ppi_python PRIVATE ppi_core)
target_compile_options(ppi_python PRIVATE ${PPI_WARNINGS})

# The pure-Python files beside the compiled part.
file(GLOB ppi_python_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/python/ppi_complexes/*.py)
list(APPEND ppi_python_sources ${CMAKE_SOURCE_DIR}/python/ppi_complexes/py.typed)
set(ppi_python_copies)
foreach(source ${ppi_python_sources})
  get_filename_component(name ${source} NAME)
  add_custom_command(OUTPUT ${PPI_PYTHON_DIR}/ppi_complexes/${name}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${source} ${PPI_PYTHON_DIR}/ppi_complexes/${name}
    DEPENDS ${source})
  list(APPEND ppi_python_copies ${PPI_PYTHON_DIR}/ppi_complexes/${name})
endforeach()
add_custom_target(ppi_python_files ALL DEPENDS ${ppi_python_copies})
add_custom_target(python_module DEPENDS ppi_python ppi_python_files)

# The pytest tests, one CTest test per file, on the module just built and
# the program beside it (they compare the two); pandas, networkx and igraph
# (Debian's) are needed here only.
if(PPI_BUILD_TESTS)
  file(GLOB ppi_python_tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/python/tests/test_*.py)
  foreach(test ${ppi_python_tests})
    get_filename_component(name ${test} NAME_WE)
    add_test(NAME python.${name}
      COMMAND ${CMAKE_COMMAND} -E env PYTHONPATH=${PPI_PYTHON_DIR} PYTHONDONTWRITEBYTECODE=1
        PPI_BINARY=$<TARGET_FILE:ppi-complexes> PPI_SOURCE_DIR=${CMAKE_SOURCE_DIR}
        ${Python_EXECUTABLE} -m pytest -q -p no:cacheprovider ${test})
    set_tests_properties(python.${name} PROPERTIES TIMEOUT 300)
  endforeach()
endif()

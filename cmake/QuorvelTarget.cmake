# Warnings for the project's own targets; third-party headers come in as
# system includes and stay quiet. Every text from 8-bit bytes says its
# encoding. Every connection names the object it lives with, so that a slot
# cannot outlive its receiver: Qt enforces that from 6.7 on, and before it
# the code_connects test (tests/connect-check) does.
function(quorvel_warnings target)
  target_compile_options(${target} PRIVATE
    -Wall -Wextra
    -Wshadow -Wpedantic -Wconversion -Wsign-conversion -Wold-style-cast
    -Wsuggest-override -Wnon-virtual-dtor)
  if(QUORVEL_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  target_compile_definitions(${target} PRIVATE QT_NO_CAST_FROM_ASCII QT_NO_CONTEXTLESS_CONNECT)
endfunction()

# A Qt Test executable registered with ctest. Widgets render offscreen and
# sound goes to SDL's dummy driver unless the caller's environment says
# otherwise. It takes the precompiled headers of the set PCH (WIDGETS unless
# given; NONE for none). NO_RUN builds it without registering it, for a test
# that a script runs.
function(quorvel_test name)
  cmake_parse_arguments(ARG "NO_RUN" "PCH" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ON)
  quorvel_warnings(${name})
  if(NOT ARG_PCH)
    set(ARG_PCH WIDGETS)
  endif()
  if(NOT ARG_PCH STREQUAL "NONE")
    quorvel_precompiled_headers(${name} ${ARG_PCH})
    quorvel_moc_in_sources(${name})
  endif()
  target_link_libraries(${name} PRIVATE Qt6::Test ${ARG_LIBS})
  if(NOT ARG_NO_RUN)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;SDL_AUDIODRIVER=dummy;${ARG_ENV}"
      TIMEOUT 120)
  endif()
endfunction()

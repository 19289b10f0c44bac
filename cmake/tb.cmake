# Project helpers: one static library per source folder, one test executable
# per test folder. Sources are globbed so that adding a file needs no edit here.

function(tb_library name)
  cmake_parse_arguments(A "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  file(GLOB hdrs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(NOT srcs)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
    return()
  endif()
  add_library(${name} STATIC ${srcs} ${hdrs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
endfunction()

# tb_test(name DEPS libs... [GUI]) — GUI tests get the offscreen Qt main.
function(tb_test name)
  cmake_parse_arguments(A "GUI" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT srcs)
    return()
  endif()
  add_executable(${name} ${srcs})
  if(A_GUI)
    target_link_libraries(${name} PRIVATE ${A_DEPS} tbtest_gui_main)
  else()
    target_link_libraries(${name} PRIVATE ${A_DEPS} tbtest_main)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;TB_SOURCE_DIR=${PROJECT_SOURCE_DIR};TB_BINARY_DIR=${PROJECT_BINARY_DIR}")
endfunction()

# A build setting that holds a web address: http:// or https:// and no
# blank, quote or back slash (it goes into the program as a string).
function(tb_check_web_address var)
  if(NOT "${${var}}" MATCHES "^https?://[^ \"\\]+$")
    message(FATAL_ERROR "${var} must be an http:// or https:// address (no blanks or quotes): \"${${var}}\"")
  endif()
endfunction()

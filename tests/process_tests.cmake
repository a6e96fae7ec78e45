# Read by ctest after lumen_tests' tests are listed: weights and the label "process" for the ones
# that start processes.
include(${CMAKE_CURRENT_LIST_DIR}/process_tests_list.cmake)
foreach(test IN LISTS lumen_tests_TESTS)
  lumen_process_weight("${test}" cost)
  if(cost)
    set_tests_properties("${test}" PROPERTIES COST ${cost} LABELS process)
  endif()
endforeach()

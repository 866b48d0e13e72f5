# Flows the real binary must refuse before anything runs: each exits 2 naming the file, the
# line and the bound, within a few seconds and under the sanitizers. The small ones are in
# bad/; those that are long by nature (a chain of 600 runFlow files, a file past the size
# limit, one step too many) are written here at configure time.
set(made "${CMAKE_BINARY_DIR}/flows/bad-made")
file(MAKE_DIRECTORY "${made}/chain")
foreach(i RANGE 1 599)
  math(EXPR next "${i} + 1")
  file(WRITE "${made}/chain/chain-${i}.yaml" "- runFlow: chain-${next}.yaml\n")
endforeach()
file(WRITE "${made}/chain/chain-600.yaml" "- back\n")
string(REPEAT "# a comment line that makes this flow file far longer than any flow needs\n" 15000 filler)
file(WRITE "${made}/too-large.yaml" "- launchApp\n${filler}")
string(REPEAT "- back\n" 10001 steps)
file(WRITE "${made}/too-many-steps.yaml" "${steps}")

set(bad_flow_cases
  "chain/chain-1.yaml|chain-16.yaml:1: runFlow nests flow files more than 16 deep"
  "too-large.yaml|too-large.yaml: the flow file is larger than 1048576 bytes"
  "too-many-steps.yaml|too-many-steps.yaml:10001: the flow has more than 10000 steps"
  "${bad}/alias-bomb.yaml|alias-bomb.yaml:7: the flow grows past 2097152 bytes once its aliases are written out"
  "${bad}/nested-repeat.yaml|nested-repeat.yaml:5: repeat runs its commands 10000000000 times"
  "${bad}/wait-forever.yaml|wait-forever.yaml:2: wait seconds must be at most 3600 s, got '1e300'"
  "${bad}/swipe-too-long.yaml|swipe-too-long.yaml:2: swipe duration must be at most 60000 ms, got '1e12'"
  "${bad}/unclosed-quote.yaml|unclosed-quote.yaml:2: the text that starts with \" is never closed")
foreach(case ${bad_flow_cases})
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 flow_file)
  list(GET parts 1 expected)
  if(NOT IS_ABSOLUTE "${flow_file}")
    set(flow_file "${made}/${flow_file}")
  endif()
  get_filename_component(case_name "${flow_file}" NAME_WE)
  add_test(NAME cli.flow_refused_${case_name}
    COMMAND ${expect} 2 "${expected}"
            $<TARGET_FILE:nocturo> --headless --fast-forward --data-dir "${CMAKE_BINARY_DIR}/flows/cli-data"
            --flow "${flow_file}")
  set_tests_properties(cli.flow_refused_${case_name} PROPERTIES TIMEOUT 30)
endforeach()

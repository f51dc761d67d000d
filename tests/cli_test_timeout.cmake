# Read by CTest after the command-line tests are listed: tests/cli discovers
# its tests when they run and names no timeout, so a hung tavo-cli would block
# the whole run. Gives each of them the timeout the other tests have.
if(tavo_cli_tests_TESTS)
  set_tests_properties(${tavo_cli_tests_TESTS} PROPERTIES TIMEOUT 120)
endif()

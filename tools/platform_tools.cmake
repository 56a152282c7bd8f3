# Tools of platform/: the CP932 table generator and the literal checker.

add_executable(gen_cp932_table gen_cp932_table.cpp)

# Rewrites the checked-in table from the system's iconv; not part of the
# default build. The cp932_table test tells when it is due.
add_custom_target(regen_cp932_table
  COMMAND gen_cp932_table ${PROJECT_SOURCE_DIR}/platform/cp932_table.inc
  COMMENT "Regenerating platform/cp932_table.inc from iconv"
  VERBATIM)

add_executable(check_sj_literals check_sj_literals.cpp)

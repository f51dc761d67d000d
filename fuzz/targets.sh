# SPDX-License-Identifier: GPL-3.0-or-later
# The fuzz targets, one per reader of outside input. Sourced by the scripts here;
# fuzz/CMakeLists.txt reads the names too, so keep one indented name a line.
TAVO_FUZZ_TARGETS=(
    fuzz_car_index
    fuzz_load_characteristic
    fuzz_label_file
    fuzz_carindex_def
    fuzz_characteristic_file
    fuzz_value_text
    fuzz_table
    fuzz_patch
    fuzz_workbook
)
# The longest input a target is fuzzed with, where the default of 64 KiB is
# too short: a JSON table nested 65 600 levels deep once crashed the reader, and
# needs more than 128 KiB to be written.
declare -A TAVO_FUZZ_MAX_LEN=([fuzz_table]=262144 [fuzz_workbook]=262144)

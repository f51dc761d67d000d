# SPDX-License-Identifier: GPL-3.0-or-later
# Read by CPack once per generator. The .tar.gz also takes the README and
# LICENSE at its top, a component that an install into a prefix (and so the
# .deb) leaves out: installed component by component into one archive.
if(CPACK_GENERATOR STREQUAL "TGZ")
  set(CPACK_ARCHIVE_COMPONENT_INSTALL ON)
  set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
  set(CPACK_COMPONENT_INCLUDE_TOPLEVEL_DIRECTORY ON)
  set(CPACK_COMPONENTS_ALL Unspecified archive)
endif()

# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian packages, in one place; sourced by the other scripts.
# What building and running the program and the simulator needs:
run_packages=(g++ cmake make libncurses-dev)
# What building and running every test needs on top (groff-base checks the
# manual pages and lintian the package; libhamlib-dev is the client library
# the network tests speak through, as the programs that share the radio do;
# node with npm brings the ADIF readers, python3 and xmllint read the CSV and
# ADX files):
test_packages=(libgtest-dev libgmock-dev libvterm-dev groff-base libhamlib-utils
               libhamlib-dev nodejs npm python3 libxml2-utils lintian)
# What drawing the screenshots needs on top of the run packages:
screenshot_packages=(libvterm-dev python3-pil fonts-dejavu-core)
# What building and running the fuzz targets needs on top of the run packages
# (clang and its libFuzzer and sanitizer runtimes):
fuzz_packages=(clang libclang-rt-14-dev)
# What checking the house rules needs on top of the run packages:
rules_packages=(clang-format clang-tidy)

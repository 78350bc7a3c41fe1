#!/bin/sh
# SPDX-License-Identifier: MIT
# makensis for CPack, making a 64-bit installer: Debian's makensis builds a
# 32-bit one unless told the target, and a 32-bit installer writes to the
# 32-bit views of "Program Files" and the registry.
exec makensis -XTarget\ amd64-unicode "$@"

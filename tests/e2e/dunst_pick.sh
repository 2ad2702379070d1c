#!/bin/sh
# Stands in for dmenu in dunst's context menu: picks the action whose label
# the file named by PEBBLE_E2E_PICK holds, as a user would pick it.
label=$(cat "$PEBBLE_E2E_PICK")
grep -m1 -F "#$label ("

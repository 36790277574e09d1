#!/bin/sh
# Each program or library given loads libcheckgrid-cells and not
# libcheckgrid-controls (the grid, the navigator, the bound boxes), with
# every library it needs found.
# Usage: loads_no_grid.sh FILE...
set -u
status=0
for file in "$@"; do
    if ! loaded=$(ldd "$file"); then
        echo "ldd cannot read $file"
        exit 1
    fi
    if echo "$loaded" | grep -q 'not found'; then
        echo "$file: libraries not found:"
        echo "$loaded" | grep 'not found'
        status=1
    fi
    if ! echo "$loaded" | grep -q 'libcheckgrid-cells\.so'; then
        echo "$file does not load libcheckgrid-cells"
        status=1
    fi
    if echo "$loaded" | grep -q 'libcheckgrid-controls\.so'; then
        echo "$file loads the controls:"
        echo "$loaded" | grep 'libcheckgrid-controls'
        status=1
    fi
done
exit $status

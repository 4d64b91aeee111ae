#!/usr/bin/env bash
# check_floors.sh SOURCE_DIR : every library folder includes only its own headers and those of
# the floors below it, as CMakeLists.txt links them. A main_*.cpp program and the tests may
# include any floor. Prints each include that reaches a floor not below its file's, and fails
# when there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/../..}"

# Each folder with the floors it stands on directly; the floors under those are allowed too.
declare -A below=(
    [runtime]=""
    [base]="runtime"
    [formula]="base"
    [graphics]="base"
    [gen2d/mesh]="formula base"
    [gen2d/triangulate]="gen2d/mesh"
    [gen2d/subdivide]="gen2d/mesh"
    [gen2d/operators]="gen2d/triangulate gen2d/subdivide"
    [gen2d/quadrangles]="gen2d/operators"
    [gen2d/driver]="gen2d/quadrangles"
    [gen3d]="gen2d/driver"
    [plot]="graphics base"
)

# All the floors under FOLDER, itself included.
reachable() {
    local seen=" $1 " todo=($1) f d
    while ((${#todo[@]})); do
        f=${todo[0]}
        todo=("${todo[@]:1}")
        for d in ${below[$f]}; do
            [[ $seen == *" $d "* ]] && continue
            seen+="$d "
            todo+=("$d")
        done
    done
    echo "$seen"
}

# The library folder of a path: the longest folder of the table that holds it.
folder_of() {
    local best="" f
    for f in "${!below[@]}"; do
        [[ $1 == "$f"/* && ${#f} -gt ${#best} ]] && best=$f
    done
    echo "$best"
}

faults=0
for lib in "${!below[@]}"; do
    allowed=$(reachable "$lib")
    while IFS= read -r -d '' file; do
        [[ $(basename "$file") == main_*.cpp ]] && continue
        # A file of a subfolder that is a library of its own is checked with that library.
        [[ $(folder_of "$file") == "$lib" ]] || continue
        while IFS=: read -r line target; do
            # Only the includes of this suite's folders: "folder/.../name.h".
            [[ $target == */* ]] || continue
            floor=$(folder_of "$target")
            if [[ -z $floor ]]; then
                echo "$file:$line: includes \"$target\", which is in no library folder"
                faults=$((faults + 1))
            elif [[ $allowed != *" $floor "* ]]; then
                echo "$file:$line: $lib includes \"$target\" of $floor, which is not below it"
                faults=$((faults + 1))
            fi
        done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
                     sed 's/^\([0-9]*\):[^"]*"\([^"]*\)".*/\1:\2/')
    done < <(find "$lib" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
done

if ((faults)); then
    echo "$faults include(s) against the floors of the libraries"
    exit 1
fi
echo "floors of the libraries: every include goes down"

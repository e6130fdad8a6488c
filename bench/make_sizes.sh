#!/bin/sh
# Sizes `wnova make` reaches from empty libraries, next to the best published
# sizes. Usage: bench/make_sizes.sh WNOVA SECONDS [THREADS] [RECORDS]
# MAKE_CELLS="K:N:M:N ..." replaces the cells. Prints one line per cell:
# cell, seconds, size reached, best published size.
set -eu
wnova=$1
seconds=$2
threads=${3:-4}
records=${4:-$(dirname "$0")/../src/make/records}
empty=$(mktemp -d)
trap 'rm -rf "$empty"' EXIT
cells=${MAKE_CELLS:-"3:9:2:2 4:12:3:3 5:16:3:3 6:18:4:4 6:20:3:6 6:30:3:3 5:40:3:5 7:24:4:4 6:49:3:6 7:30:4:5 10:30:5:5 8:40:4:4"}
printf '%-10s %7s %7s %9s\n' cell seconds size published
for cell in $cells; do
    IFS=: read -r k v m n <<END
$cell
END
    if [ "$m" = "$n" ]; then
        published=$(grep "^$v,$k,$m," "$records/ljcr_bounds.csv" | cut -d, -f4)
    else
        published=$(grep "^$v,$k,$n,$m," "$records/lotto_bounds.csv" | cut -d, -f5)
    fi
    size=$("$wnova" make --pick "$k" --numbers "$v" --win "$m/$n" --seconds "$seconds" --threads "$threads" \
        --libraries "$empty" 2>/dev/null | head -n 1)
    printf '%-10s %7s %7s %9s\n' "$k:$v $m/$n" "$seconds" "${size:-none}" "${published:--}"
done

#!/bin/sh
# Fails when groff warns about the manual page, or when man does not render its sections;
# ends with 77 (a skipped test) where groff is not installed.
set -eu
page=$1

if ! command -v groff >/dev/null 2>&1; then
    echo "groff is not installed (Debian package groff-base): the manual page is not checked"
    exit 77
fi
warnings=$(groff -ww -z -man "$page" 2>&1)
if [ -n "$warnings" ]; then
    printf 'groff -ww -z -man %s:\n%s\n' "$page" "$warnings"
    exit 1
fi

if command -v man >/dev/null 2>&1; then
    warnings=$(MANWIDTH=80 man --warnings -P cat -l "$page" 2>&1 >/dev/null)
    if [ -n "$warnings" ]; then
        printf 'man -l %s:\n%s\n' "$page" "$warnings"
        exit 1
    fi
    rendered=$(MANWIDTH=80 man -P cat -l "$page")
    for section in NAME SYNOPSIS DESCRIPTION ENVIRONMENT FILES "EXIT STATUS"; do
        if ! printf '%s\n' "$rendered" | grep -qx "$section"; then
            printf 'man -l %s shows no section %s:\n%s\n' "$page" "$section" "$rendered"
            exit 1
        fi
    done
fi
echo "The manual page is clean."

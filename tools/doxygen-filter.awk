# Doxygen's INPUT_FILTER for the kit's headers (docs/Doxyfile.in): the
# headers keep plain `//` comments, and this turns the ones that document a
# declaration into doc comments as Doxygen reads them, leaving the file as it
# is otherwise (the same lines, so Doxygen's line numbers stay right):
# - the first comment block of a header, before its first declaration,
#   describes the file (`/// @file`);
# - a block of `//` lines directly above a declaration at namespace or class
#   level (no blank line between) documents it (`///`); a block followed by a
#   blank line or a preprocessor line heads a group of declarations and stays
#   a plain comment;
# - a trailing `// ...` after a declaration documents it (`///<`), and so do
#   the `//` lines below it that start in the same column;
# - `// @{` and `// @}` enclose declarations that share one comment;
# - comments inside a function's body stay as they are.
# Run as `awk -f doxygen-filter.awk FILE`.

# The column at which the `//` of a trailing comment starts in `line`, or 0:
# string and character literals are skipped, so a `//` inside one does not count.
function trailing_comment(line,    i, c, quote, n) {
    n = length(line)
    quote = ""
    for (i = 1; i < n; i++) {
        c = substr(line, i, 1)
        if (quote != "") {
            if (c == "\\") i++
            else if (c == quote) quote = ""
        } else if (c == "\"" || c == "'") {
            quote = c
        } else if (c == "/" && substr(line, i + 1, 1) == "/") {
            return i
        }
    }
    return 0
}

# Counts the braces of `code` (a line without its comment) and keeps the
# stack of open braces: "s" for a namespace, class, struct, union or enum
# body, where declarations are documented; "b" for anything else (a function
# body, an initializer).
function track_braces(code,    i, c, n, quote, kind) {
    n = length(code)
    quote = ""
    for (i = 1; i <= n; i++) {
        c = substr(code, i, 1)
        if (quote != "") {
            if (c == "\\") i++
            else if (c == quote) quote = ""
            continue
        }
        if (c == "\"" || c == "'") {
            quote = c
        } else if (c == "{") {
            declaration = declaration " " substr(code, 1, i - 1)
            if (declaration ~ /\(/) kind = "b"
            else if (declaration ~ /(^|[^A-Za-z0-9_])(namespace|class|struct|union|enum)([^A-Za-z0-9_]|$)/ ||
                     declaration ~ /extern "C"/) kind = "s"
            else kind = "b"
            stack[++depth] = kind
            declaration = ""
            code = substr(code, i + 1); n = length(code); i = 0
        } else if (c == "}") {
            if (depth > 0) depth--
            declaration = ""
            code = substr(code, i + 1); n = length(code); i = 0
        } else if (c == ";") {
            declaration = ""
            code = substr(code, i + 1); n = length(code); i = 0
        }
    }
    declaration = declaration " " code
}

function at_declaration_level() {
    return depth == 0 || stack[depth] == "s"
}

# Writes the held comment block: as doc comments when `documents` is set.
function flush_block(documents, file_comment,    i, line) {
    if (blockLines == 0) return
    if (file_comment) print "/// @file"
    for (i = 1; i <= blockLines; i++) {
        line = block[i]
        if (documents) sub(/\/\//, "///", line)
        print line
    }
    blockLines = 0
}

BEGIN {
    depth = 0
    blockLines = 0
    sawDeclaration = 0
    trailingColumn = 0
    declaration = ""
}

{
    line = $0
    if (line ~ /^[ \t]*\/\/ @[{}][ \t]*$/) {
        # `// @{` and `// @}` enclose declarations that share the comment
        # above the first one (several handlers declared on one line).
        flush_block(0, 0)
        sub(/\/\/ /, "///", line)
        print line
        next
    }
    if (line ~ /^[ \t]*\/\//) {
        if (!at_declaration_level() || line ~ /^[ \t]*\/\/[\/!]/) {
            flush_block(0, 0)
            print line
            next
        }
        column = index(line, "//")
        if (blockLines == 0 && trailingColumn > 0 && column == trailingColumn) {
            # A trailing comment that goes on below its declaration.
            sub(/\/\//, "///<", line)
            print line
            next
        }
        trailingColumn = 0
        block[++blockLines] = line
        next
    }
    trailingColumn = 0

    if (line ~ /^[ \t]*$/ || line ~ /^[ \t]*#/) {
        # A block above a blank or preprocessor line documents nothing below
        # it, except the file's own comment at the top.
        flush_block(!sawDeclaration, !sawDeclaration)
        sawDeclaration = sawDeclaration || (blockLines == 0 && line ~ /^[ \t]*#[ \t]*include/)
        print line
        next
    }

    # A line of code.
    documentsIt = at_declaration_level()
    flush_block(documentsIt, 0)
    sawDeclaration = 1
    column = trailing_comment(line)
    code = column > 0 ? substr(line, 1, column - 1) : line
    if (column > 0 && documentsIt && code !~ /^[ \t]*}/) {
        line = code "///<" substr(line, column + 2)
        trailingColumn = column
    }
    track_braces(code)
    print line
}

END {
    flush_block(0, 0)
}

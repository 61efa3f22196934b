# Doxygen input filter: the headers document themselves in plain // comments, which Doxygen does
# not read. This turns them into Doxygen comments line for line, so line numbers stay right:
#   #pragma once              ->  /// \file  (the comment below it describes the file)
#   // text    (whole line)   ->  /// text
#   //   code  (indented)     ->  ///     code  (a code block, shown verbatim)
#   code;  // text            ->  code;  ///< text
#   X() = default;            ->  an empty line: defaulted and deleted members need no words
#   }  // namespace x         ->  unchanged
# A comment above a run of plain field declarations (no blank line, no comment of their own, no
# parentheses) describes the whole run, as in "// Parallel arrays: ..." above XValues and YValues,
# so the fields after the first get its text as a trailing comment.

function is_field(line) {
  return line ~ /^[ \t]*[A-Za-z_][A-Za-z0-9_:<>, *&]*[ \t&*]+[A-Za-z_][A-Za-z0-9_]*[ \t]*(=[^;()\/]*|\{[^;()\/]*\})?;[ \t]*$/
}


function flush_run(   i) {
  for (i = 1; i <= run_length; ++i) print run[i] (i > 1 ? "  ///< " comment : "")
  run_length = 0
}

# Remembers the text of the comment block being read.
function add_comment(line) {
  sub(/^[ \t]*\/\/[ \t]*/, "", line)
  comment = continues_comment ? comment " " line : line
}

{
  line = $0
  if (after_comment && is_field(line)) {
    run[++run_length] = line
    if (run_length > 1 && ENVIRON["DOXYGEN_FILTER_TRACE"] != "")
      print FILENAME ":" FNR ": " line "  <- " comment > "/dev/stderr"
    next
  }
  continues_comment = after_comment && run_length == 0
  flush_run()
  after_comment = 0
}

/^#pragma once[ \t]*$/ { print "/// \\file"; next }
/^[ \t]*\/\/   / { add_comment($0); sub(/\/\//, "///  "); print; after_comment = 1; next }
/^[ \t]*\/\/[^\/!]/ || /^[ \t]*\/\/$/ {
  add_comment($0); sub(/\/\//, "///"); print; after_comment = 1; next
}
/=[ \t]*(default|delete)[ \t]*;/ { print ""; next }
/[;,][ \t]+\/\/ / && !/^[ \t]*}/ { sub(/[ \t]+\/\/ /, "  ///< "); print; next }
{ print }

END { flush_run() }

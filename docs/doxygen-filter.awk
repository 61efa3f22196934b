# Doxygen input filter: the headers document themselves in plain // comments, which Doxygen does
# not read. This turns them into Doxygen comments line for line, so line numbers stay right:
#   #pragma once              ->  /// \file  (the comment below it describes the file)
#   // text    (whole line)   ->  /// text
#   //   code  (indented)     ->  ///     code  (a code block, shown verbatim)
#   code;  // text            ->  code;  ///< text
#   X() = default;            ->  an empty line: defaulted and deleted members need no words
#   }  // namespace x         ->  unchanged
/^#pragma once[ \t]*$/ { print "/// \\file"; next }
/^[ \t]*\/\/   / { sub(/\/\//, "///  "); print; next }
/^[ \t]*\/\/[^\/!]/ || /^[ \t]*\/\/$/ { sub(/\/\//, "///"); print; next }
/=[ \t]*(default|delete)[ \t]*;/ { print ""; next }
/[;,][ \t]+\/\/ / && !/^[ \t]*}/ { sub(/[ \t]+\/\/ /, "  ///< "); print; next }
{ print }

#pragma once
#include <functional>
#include <string_view>

// The tokenizer behind the SQL colouring of the text view: it cuts a text
// into words, numbers, quoted strings, brackets and runs of operator
// characters. Blanks and control characters separate tokens and give none;
// there is no notion of comments ("--" and "/*" are operators).
namespace tb {

// Calls `callback` with each token's text, in order. Classes (UTF-8
// characters):
//   quoted string  from ' or " to the same quote, or up to the line break or
//                  the end when unclosed ('it''s' gives 'it' and 's');
//   word           starts with $ _ a Latin letter or Ё ё № А..я, goes on
//                  with those, digits and "." ("t.name", "rdb$database");
//   number         "." and digits ("1.5", "10.0.1");
//   single         ( ) [ ] { } , ;
//   operator run   ! % & * + - / : < = > ? @ \ ^ |   ("<>", ":=", "||");
//   any other character stands alone ("#", "«", "é").
void split_tokens(std::string_view text, const std::function<void(std::string_view token)>& callback);

}  // namespace tb

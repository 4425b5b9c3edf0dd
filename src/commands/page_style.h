// The look of the command line's pages: plain on screen, and readable when
// printed in black and white, where every colour turns grey. The two kinds of
// bar differ in fill and outline, not in hue alone, and every figure is
// written out beside its bar.
#pragma once

#include <string_view>

inline constexpr std::string_view kPageStyle =
    R"(body { font-family: sans-serif; color: #000; background: #fff; max-width: 64em; margin: 1em auto; padding: 0 1em; line-height: 1.4; }
h1 { font-size: 1.5em; margin-bottom: 0.2em; }
h2 { font-size: 1.2em; margin-top: 1.6em; border-bottom: 1px solid #000; }
p.file { font-size: 0.85em; margin-top: 0; }
dl.list { display: grid; grid-template-columns: max-content auto; gap: 0.1em 1em; }
dl.list dt { font-weight: bold; }
dl.list dd { margin: 0; }
figure { margin: 0.5em 0; }
table { border-collapse: collapse; margin: 0.6em 0 1em; }
caption { text-align: left; font-weight: bold; padding-bottom: 0.3em; }
th, td { border: 1px solid #777; padding: 0.15em 0.6em; text-align: right; font-variant-numeric: tabular-nums; }
thead th { background: #eee; }
tbody th { text-align: left; }
summary { cursor: pointer; }
svg { display: block; max-width: 100%; height: auto; }
svg text { font-family: sans-serif; font-size: 12px; fill: #000; }
svg text.figure { font-size: 11px; }
svg text.tick { font-size: 10px; }
svg text.keymark { font-size: 10px; font-weight: bold; }
svg text.evenmark { font-size: 10px; font-weight: bold; }
.ours { fill: #24589e; stroke: #000; stroke-width: 0.5; }
.random { fill: #d8d8d8; stroke: #000; stroke-width: 1; }
.number { fill: #6f94c9; stroke: #000; stroke-width: 0.5; }
.number.key { fill: #000; }
.even { stroke: #000; stroke-width: 1.5; stroke-dasharray: 6 3; }
.axis { stroke: #000; stroke-width: 1; }
.mark { fill: #24589e; }
.grid { stroke: #bbb; stroke-width: 0.5; }
.s0 { background: #fff; }
.s1 { background: #e6eef8; }
.s2 { background: #c9dbf0; }
.s3 { background: #a9c4e6; }
.s4 { background: #8aafdc; }
.s5 { background: #6f9ad2; font-weight: bold; }
p.shades span { display: inline-block; padding: 0.1em 0.5em; border: 1px solid #777; margin: 0.1em 0; }
ol.holes { font-variant-numeric: tabular-nums; }
@media print {
  body { max-width: none; margin: 0; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  section { break-inside: avoid; }
}
)";

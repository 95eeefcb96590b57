# Copies the page without its comments and indentation, which its first view
# would carry for nothing:
#   cmake -DIN=index.html -DOUT=site/index.html -P minify_html.cmake
cmake_minimum_required(VERSION 3.25)
file(READ ${IN} html)
string(REGEX REPLACE "<!--[^>]*-->\n?" "" html "${html}")
string(REGEX REPLACE "\n[ ]+" "\n" html "${html}")
file(WRITE ${OUT} "${html}")

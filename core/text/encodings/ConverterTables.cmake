# The converter tables of the encodings that ICU has no converter for, made at build time from
# Perl's Encode (whose tables are compiled from the vendors' published mapping files), compiled
# by ICU's makeconv, packed by icupkg into one ICU data package and linked into the text library
# as an array (ConverterPackage.h), where ProgramConverters opens them.
find_package(Perl REQUIRED)
find_program(VORLANE_MAKECONV makeconv REQUIRED)
find_program(VORLANE_ICUPKG icupkg PATHS /usr/sbin /usr/local/sbin REQUIRED)

# Converter name, Perl's name of the encoding, and the option of make_converter_table.pl. The
# converter names are those EncodingServer's table gives. The lower half of Apple's Arabic and
# Hebrew tables and of code page 1361 (Korean Johab) is ASCII.
set(tables
    vorlane-MacArabic MacArabic ascii-half
    vorlane-MacChineseSimp MacChineseSimp ""
    vorlane-MacChineseTrad MacChineseTrad ""
    vorlane-MacCroatian MacCroatian ""
    vorlane-MacDingbats MacDingbats ""
    vorlane-MacHebrew MacHebrew ascii-half
    vorlane-MacIcelandic MacIcelandic ""
    vorlane-MacJapanese MacJapanese ""
    vorlane-MacKorean MacKorean ""
    vorlane-MacRomanian MacRomanian ""
    vorlane-MacSymbol MacSymbol ""
    vorlane-MacThai MacThai ""
    vorlane-Johab johab ascii-half)

set(folder ${CMAKE_CURRENT_BINARY_DIR}/converters)
# ICU reads a hyphen in a package name as a path within a tree, so the name has none.
set(package vorlaneconverters)
set(here ${CMAKE_CURRENT_SOURCE_DIR}/encodings)
file(MAKE_DIRECTORY ${folder})
set(converters "")
set(items "")
while(tables)
    list(POP_FRONT tables converter encoding option)
    add_custom_command(
        OUTPUT ${folder}/${converter}.cnv
        COMMAND ${PERL_EXECUTABLE} ${here}/make_converter_table.pl ${encoding} ${converter}
                ${folder}/${converter}.ucm ${option}
        COMMAND ${VORLANE_MAKECONV} -d ${folder} ${folder}/${converter}.ucm
        DEPENDS ${here}/make_converter_table.pl
        COMMENT "Making the converter table ${converter}"
        VERBATIM)
    list(APPEND converters ${folder}/${converter}.cnv)
    string(APPEND items "${converter}.cnv\n")
endwhile()
file(WRITE ${folder}/items.txt "${items}")
add_custom_command(
    OUTPUT ${folder}/ConverterPackage.cpp
    COMMAND ${CMAKE_COMMAND} -E rm -f ${folder}/${package}.dat
    COMMAND ${VORLANE_ICUPKG} -tl -s ${folder} -a ${folder}/items.txt new ${folder}/${package}.dat
    COMMAND ${PERL_EXECUTABLE} ${here}/embed_converter_package.pl ${folder}/${package}.dat
            ${folder}/ConverterPackage.cpp
    DEPENDS ${converters} ${folder}/items.txt ${here}/embed_converter_package.pl
    COMMENT "Packing the converter tables"
    VERBATIM)
target_sources(vorlane_core_text PRIVATE ${folder}/ConverterPackage.cpp)

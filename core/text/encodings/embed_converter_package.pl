#!/usr/bin/perl
# Writes a C++ source that holds an ICU data package as the array ConverterPackage::kData, so
# that the program carries its converter tables in itself.
#
# Usage: embed_converter_package.pl PACKAGE.dat OUTPUT.cpp
use strict;
use warnings;

my ($package, $output) = @ARGV;
die "usage: $0 PACKAGE.dat OUTPUT.cpp\n" unless defined $output;
open(my $in, '<:raw', $package) or die "$0: cannot read $package: $!\n";
my $data = do { local $/; <$in> };
close($in);
my @bytes = unpack('C*', $data);
open(my $out, '>', $output) or die "$0: cannot write $output: $!\n";
print $out "// Made by embed_converter_package.pl from $package.\n";
print $out "#include \"core/text/encodings/ConverterPackage.h\"\n\n";
print $out "namespace ConverterPackage {\n\n";
print $out "alignas(16) const unsigned char kData[] = {\n";
for (my $i = 0; $i < @bytes; $i += 24) {
    my $last = $i + 23 < $#bytes ? $i + 23 : $#bytes;
    print $out '    ', join(',', @bytes[$i .. $last]), ",\n";
}
print $out "};\n\n} // namespace ConverterPackage\n";
close($out) or die "$0: cannot write $output: $!\n";

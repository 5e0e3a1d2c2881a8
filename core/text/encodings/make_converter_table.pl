#!/usr/bin/perl
# Writes an ICU conversion table (.ucm) for one of the encodings of Perl's Encode, whose tables
# are compiled from the vendors' published mapping files (Apple's for the Mac OS encodings).
# Every sequence of one or two bytes that decodes becomes a mapping to its characters. A mapping
# that encoding its characters gives back is a round trip; so is one whose characters Perl cannot
# encode (Apple's sequences with their hint characters) unless other bytes decode to the same
# characters; every other mapping is read only. The control characters 0x00 to 0x1F and 0x7F are
# themselves, as the vendors' tables say of them, where Perl leaves one out. With "ascii-half",
# bytes 0x00 to 0x7F are ASCII whatever Perl's table says, and an ASCII character is written as
# its own byte: Perl leaves them out where the vendor's table gives an ASCII character a second,
# right-to-left byte (Apple's Arabic and Hebrew), which is then read only.
#
# Usage: make_converter_table.pl ENCODE-NAME CONVERTER-NAME OUTPUT [ascii-half]
use strict;
use warnings;
use Encode ();

my ($encodeName, $converterName, $output, $option) = @ARGV;
die "usage: $0 ENCODE-NAME CONVERTER-NAME OUTPUT [ascii-half]\n" unless defined $output;
my $asciiHalf = defined $option && $option eq 'ascii-half';
my $encoding = Encode::find_encoding($encodeName)
    or die "$0: Perl's Encode has no encoding $encodeName\n";

# The characters a byte sequence decodes to, all of it; empty when it does not decode whole.
sub decoded {
    my ($bytes) = @_;
    my $text = $encoding->decode($bytes, Encode::FB_QUIET);
    return $bytes eq '' ? $text : '';
}

# The bytes the characters encode to, all of them; empty when they do not encode whole.
sub encoded {
    my ($text) = @_;
    return $text if $asciiHalf && $text =~ /\A[\x00-\x7F]\z/;
    my $bytes = $encoding->encode($text, Encode::FB_QUIET);
    return $text eq '' ? $bytes : '';
}

my %mappings;    # bytes => characters
my %leads;       # lead byte => 1
my %trails;      # trail byte => 1
for my $byte (0 .. 255) {
    my $text = ($asciiHalf && $byte < 0x80) ? chr($byte) : decoded(chr($byte));
    $text = chr($byte) if $text eq '' && ($byte < 0x20 || $byte == 0x7F);
    if ($text ne '') {
        $mappings{ chr($byte) } = $text;
        next;
    }
    for my $trail (0 .. 255) {
        my $pair = chr($byte) . chr($trail);
        my $pairText = decoded($pair);
        next if $pairText eq '';
        $mappings{$pair} = $pairText;
        $leads{$byte} = 1;
        $trails{$trail} = 1;
    }
}
my %bytesOf;    # characters => how many byte sequences decode to them
$bytesOf{$_}++ for values %mappings;

# The bytes as ICU's ranges: "a-b" for a run, "a" for one.
sub range {
    my ($first, $last, $suffix) = @_;
    return ($first == $last ? sprintf('%x', $first) : sprintf('%x-%x', $first, $last)) . $suffix;
}

open(my $out, '>', $output) or die "$0: cannot write $output: $!\n";
my $double = %leads ? 1 : 0;
print $out "# Made by make_converter_table.pl from Perl's Encode table \"$encodeName\".\n";
print $out "<code_set_name> \"$converterName\"\n";
print $out "<mb_cur_max> ", ($double ? 2 : 1), "\n<mb_cur_min> 1\n";
print $out "<uconv_class> \"", ($double ? 'MBCS' : 'SBCS'), "\"\n<subchar> \\x3F\n";
if ($double) {
    # The first byte is a character of its own or leads to the one state of every trail byte.
    my @first;
    my $start = 0;
    for my $byte (1 .. 256) {
        next if $byte < 256 && !$leads{$byte} == !$leads{$start};
        push @first, range($start, $byte - 1, $leads{$start} ? ':1' : '');
        $start = $byte;
    }
    my @second;
    my @trailBytes = sort { $a <=> $b } keys %trails;
    while (@trailBytes) {
        my $first = shift @trailBytes;
        my $last = $first;
        $last = shift @trailBytes while @trailBytes && $trailBytes[0] == $last + 1;
        push @second, range($first, $last, '');
    }
    print $out "<icu:state> ", join(', ', @first), "\n";
    print $out "<icu:state> ", join(', ', @second), "\n";
}
print $out "CHARMAP\n";
for my $bytes (sort keys %mappings) {
    my $text = $mappings{$bytes};
    my $back = encoded($text);
    my $roundTrip = $back eq $bytes || ($back eq '' && $bytesOf{$text} == 1);
    my $unicode = join('', map { sprintf('<U%04X>', ord) } split //, $text);
    my $hex = join('', map { sprintf('\\x%02X', ord) } split //, $bytes);
    print $out "$unicode $hex |", ($roundTrip ? 0 : 3), "\n";
}
print $out "END CHARMAP\n";
close($out) or die "$0: cannot write $output: $!\n";

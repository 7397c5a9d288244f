// Linked with the whole of one layer and only the layers below it: a reference to anything
// above makes this program fail to link.
int main()
{
    return 0;
}
